// Where the load command's dialog starts: the installed examples, else the source tree's.
#include "platform/open_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ov {
namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with its contents.
struct TempTree {
    fs::path root;
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "orvanta-tree-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create " << pattern;
        root = pattern;
    }
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

TEST(OpenDialog, StartsInTheInstalledExamplesBesideTheProgramsFolder) {
    TempTree prefix;
    const fs::path bin = prefix.root / "bin";
    const fs::path examples = prefix.root / "share" / "orvanta" / "examples";
    fs::create_directories(bin);
    fs::create_directories(examples);
    EXPECT_EQ(ExamplesFolder(bin), examples);
    EXPECT_EQ(ExamplesFolder(bin / ""), examples);  // a trailing separator changes nothing

    const OpenDialogSetup setup = ConstructionOpenDialog(bin);
    EXPECT_EQ(setup.startFolder, examples);
    EXPECT_EQ(setup.filters,
              (std::vector<std::string>{"作図ファイル (*.ovw)", "すべてのファイル (*)"}));
}

TEST(OpenDialog, FallsBackToTheSourceTreesExamples) {
    TempTree prefix;
    const fs::path bin = prefix.root / "bin";
    fs::create_directories(bin);
    // A build tree: nothing installed beside it. A file where the folder would be is no folder.
    fs::create_directories(prefix.root / "share" / "orvanta");
    std::ofstream(prefix.root / "share" / "orvanta" / "examples").put('x');
    const fs::path source = fs::path(ORVANTA_EXAMPLES).lexically_normal();
    for (const fs::path& exeDir : {bin, prefix.root / "none", fs::path()})
        EXPECT_EQ(ExamplesFolder(exeDir), source) << exeDir;
}

TEST(OpenDialog, FirstFolderTakesTheFirstExistingFolderInOrder) {
    TempTree tree;
    fs::create_directories(tree.root / "b");
    fs::create_directories(tree.root / "c");
    const fs::path abs = tree.root / "c";
    struct Case {
        fs::path base;
        std::vector<fs::path> candidates;
        fs::path expected;
    };
    const Case cases[] = {
        {tree.root, {"a", "b", abs}, tree.root / "b"},
        {tree.root / "b", {"../a", "../c"}, abs},
        {tree.root, {"", "a"}, {}},
        {{}, {"b", abs}, abs},  // no base: relative candidates are skipped
        {tree.root, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstFolder(c.base, c.candidates), c.expected) << c.base;
}

}  // namespace
}  // namespace ov
