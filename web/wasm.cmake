# The browser edition, built by Debian's emscripten (cmake --preset wasm, or ./web.sh): the
# page's module, orvanta-cli and the core's tests, the last two run under Node. Included by the
# top-level CMakeLists.txt once the core library is defined; nothing after that include runs.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)

# emscripten 3.1.6 output needs current Node's fetch turned off.
set(ORVANTA_NODE node --no-experimental-fetch)

# nlohmann-json is header-only; its folder is offered alone, not the host's /usr/include.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${WEB_HEADERS}/nlohmann SYMBOLIC)

# The page's module: the core behind the small binding class the page script calls.
add_executable(orvanta_web ${WEB_DIR}/src/bindings.cpp ${WEB_DIR}/src/web_canvas.cpp)
target_link_libraries(orvanta_web PRIVATE orvanta_core)
target_include_directories(orvanta_web PRIVATE ${WEB_DIR}/src)
set_target_properties(orvanta_web PROPERTIES OUTPUT_NAME orvanta)
target_link_options(orvanta_web PRIVATE --bind -sMODULARIZE=1 -sEXPORT_NAME=OrvantaModule
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0)

# orvanta-cli as it is, run under Node on the host's files, to compare with the native one.
add_executable(orvanta-cli src/app/cli_main.cpp src/app/cli.cpp src/app/cli_animate.cpp
               src/app/figure_json.cpp)
target_link_libraries(orvanta-cli PRIVATE orvanta_core)
target_include_directories(orvanta-cli PRIVATE ${WEB_HEADERS})
target_compile_definitions(orvanta-cli PRIVATE ORVANTA_VERSION="${PROJECT_VERSION}")
target_link_options(orvanta-cli PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)

# The core's tests under Node, GoogleTest built from Debian's sources.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(GLOB_RECURSE NODE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
# cli_test runs orvanta-cli as a process; Node's module has no processes. The GIF and PNG
# encoders are part of the desktop's picture writing only (giflib, zlib), not of the browser
# edition.
list(FILTER NODE_TESTS EXCLUDE REGEX "/qt/|/tests/app/cli_test\\.cpp|/(gif|png)_encoder_test\\.cpp")
add_executable(core_tests ${NODE_TESTS} src/app/figure_json.cpp)
target_link_libraries(core_tests PRIVATE orvanta_core gtest gtest_main)
target_include_directories(core_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/fuzz
                           ${WEB_HEADERS})
target_compile_definitions(core_tests PRIVATE
  ORVANTA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
  ORVANTA_EXAMPLES="${CMAKE_SOURCE_DIR}/examples"
  ORVANTA_DOCS="${CMAKE_SOURCE_DIR}/docs")
# The tests' own sources need no speed; -O1 keeps their build short.
target_compile_options(core_tests PRIVATE -O1)
target_link_options(core_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sTOTAL_STACK=16MB -sINITIAL_MEMORY=64MB)
# Left out under Node, with the reason: the module's file system (files reached through
# Node) knows no named pipes, no file modes, no other users and no full disk.
set(NODE_LEFT_OUT
  ReadConstruction.ReportsAMissingFileAfterABeep          # a named pipe as the file
  ReadConstruction.NamesWhyAFileCouldNotBeRead            # a named pipe as the file
  LoadRefusalMessage.SaysWhenAFileCannotBeReadAtAll       # a named pipe as the file
  ConstructionFileWriter.RefusesPathsThatNameNoFileToReplace  # a named pipe as the target
  ConstructionFileWriter.AFailedSaveLeavesTheOldFileAsItWas   # modes, another user, a full disk
)
list(JOIN NODE_LEFT_OUT ":" NODE_FILTER)
enable_testing()
add_test(NAME core_tests_node COMMAND ${ORVANTA_NODE} $<TARGET_FILE:core_tests>
         --gtest_filter=-${NODE_FILTER})
