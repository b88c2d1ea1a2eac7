// The main window's menu tree: entry names, captions, enabled flags and commands.
#include "ui/menu_tree.h"

#include <array>

namespace ov {
namespace {

using C = MenuCommand;

// clang-format off
constexpr std::array<MenuEntry, 33> kMenuTree = {{
    // name              parent              caption              enabled command
    {"mnuFile",            "",                 "ﾌｧｲﾙ",              true,  C::Submenu},
    {"mnuNew",             "mnuFile",          "新規作成",          false, C::New},
    {"mnuLoad",            "mnuFile",          "例の読み込み",      true,  C::Load},
    {"mnuSave",            "mnuFile",          "保存",              false, C::Save},
    {"mnuExit",            "mnuFile",          "終了",              true,  C::Exit},
    {"mnuDeform",          "",                 "変形",              true,  C::Submenu},
    {"mnuDeform1Pt",       "mnuDeform",        "1点を動かす",       true,  C::Deform1Pt},
    {"mnuDeformPts",       "mnuDeform",        "複数の点を動かす",  false, C::DeformPts},
    {"mnuVar",             "mnuDeform",        "変数の値を変える",  false, C::None},
    {"mnuConstruction",    "",                 "作図(継続)",        false, C::Submenu},
    {"mnuConstPoint",      "mnuConstruction",  "点",                true,  C::None},
    {"mnuConstLine",       "mnuConstruction",  "直線",              true,  C::None},
    {"mnuConst",           "mnuConstruction",  "線分",              true,  C::None},
    {"mnuCOnstHalfLine",   "mnuConstruction",  "半直線",            true,  C::None},
    {"mnuConstCircle",     "mnuConstruction",  "円",                true,  C::None},
    {"mnuConstImaginary",  "mnuConstruction",  "複素数",            true,  C::None},
    {"mnuZom",             "",                 "ｽﾞｰﾑ",              true,  C::Submenu},
    {"mnuZoomDefault",     "mnuZom",           "標準に戻す",        true,  C::ZoomDefault},
    {"mnuZoomIn",          "mnuZom",           "* 2",               true,  C::ZoomIn},
    {"mnuZoomOut",         "mnuZom",           "/ 2",               true,  C::ZoomOut},
    {"mnuLocus",           "",                 "軌跡",              true,  C::Submenu},
    {"mnuLocusSW",         "mnuLocus",         "On/Off",            true,  C::Submenu},
    {"mnuLocusOn",         "mnuLocusSW",       "On",                true,  C::LocusOn},
    {"mnuLocusOff",        "mnuLocusSW",       "Off",               true,  C::LocusOff},
    {"mnuLocusReset",      "mnuLocus",         "消去",              true,  C::LocusReset},
    {"mnuLocusSet",        "mnuLocus",         "設定",              false, C::None},
    {"mnuOption",          "",                 "ｵﾌﾟｼｮﾝ",            true,  C::Submenu},
    {"mnuWidth",           "mnuOption",        "線の幅",            true,  C::Width},
    {"mnuFont",            "mnuOption",        "字の大きさ",        true,  C::Font},
    {"mnuKeta",            "mnuOption",        "測定値の桁数",      true,  C::Keta},
    {"mnuEdit",            "",                 "編集",              false, C::None},
    {"mnuHelp",            "",                 "ﾍﾙﾌﾟ",              true,  C::Submenu},
    {"mnuVersion",         "mnuHelp",          "ﾊﾞｰｼﾞｮﾝ",           true,  C::Version},
}};
// clang-format on

}  // namespace

std::span<const MenuEntry> MenuTree() {
    return kMenuTree;
}

}  // namespace ov
