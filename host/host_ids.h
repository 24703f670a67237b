#pragma once
// Control and command ids of the main window, its menu and the about box.
// The numbers are the ones the plug-ins and older notes refer to; keep them.
#include <cstdint>

namespace tess::host {

// The program's icon (icon 128): the application's, the main window's and the about box's.
constexpr const char* kProgramIcon = ":/tessaline/tessaline.png";

// Main window controls.
constexpr int IDC_PAGE_LIST = 1000;
constexpr int IDC_FILE_LABEL = 1001;
constexpr int IDC_NEXT_PAGE = 1002;
constexpr int IDC_FIRST_PAGE = 1003;
constexpr int IDC_LAST_PAGE = 1004;
constexpr int IDC_PAGE_TEXT = 1005;
constexpr int IDC_LINE_COUNT = 1006;
constexpr int IDC_ROWS_PER_PAGE = 1007;
constexpr int IDC_PATH = 1008;
constexpr int IDC_COLUMN_COUNT = 1009;
constexpr int IDC_GOTO_PAGE_BUTTON = 1010;
constexpr int IDC_GOTO_PAGE = 1011;
constexpr int IDC_QUERY_BUTTON = 1012;
constexpr int IDC_QUERY_RESULT = 1013;
constexpr int IDC_QUERY_COLUMN = 1014;
constexpr int IDC_QUERY_ROW = 1015;
constexpr int IDC_SIZE_TEXT = 1016;
constexpr int IDC_CURRENT_ROW = 1017;
constexpr int IDC_GOTO_ROW_BUTTON = 1018;
constexpr int IDC_GOTO_ROW = 1019;
constexpr int IDC_SIZE_LABEL = 1020;
constexpr int IDC_COUNTS_LABEL = 1021;
constexpr int IDC_CURRENT_ROW_LABEL = 1022;
constexpr int IDC_QUERY_LABEL = 1023;
constexpr int IDC_ROWS_PER_PAGE_LABEL = 1024;
constexpr int IDC_PAGE_LABEL = 1025;
constexpr int IDC_FIND_TEXT = 1026;
constexpr int IDC_FIND_NEXT = 1027;
constexpr int IDC_FIND = 1028;
constexpr int IDC_ROW_EDITOR = 1029;
constexpr int IDC_PREVIOUS_PAGE = 1030;
constexpr int IDC_MORE_FIND = 1031;
constexpr int IDC_DATA_ROW_COUNT = 1032;
// The bar shown over the list while a file is scanned.
constexpr int IDC_SCAN_PROGRESS = 123;

// About box.
constexpr int IDC_ABOUT_OWNER = 1030;

// Menu commands handled by the window itself.
constexpr int ID_FILE_OPEN = 32774;
constexpr int ID_FILE_CLOSE = 32775;
constexpr int ID_FILE_ENCRYPT = 32852;
constexpr int ID_FILE_DECRYPT = 32853;
constexpr int ID_APP_EXIT = 32833;
constexpr int ID_HELP = 57670;
constexpr int ID_APP_ABOUT = 32804;
constexpr int ID_APP_AUTHOR = 32826;
constexpr int ID_VIEW_COLUMNS = 32795;       // 查看 > 视图, also the page list's double-click
constexpr int ID_HELPER_DATE = 32854;        // 助手 > 日期
constexpr int ID_HELPER_MATRIX = 32870;      // 助手 > 计算
constexpr int ID_TOOL_CALCULATOR = 32827;    // 附件 > 计算器
constexpr int ID_TOOL_EDITOR = 32828;        // 附件 > 记事本
constexpr int ID_TOOL_LOG = 32832;           // 附件 > 日志本
constexpr int ID_FILE_SAVE = 32816;          // 文件 > 保存
// The page list's context menu.
constexpr int ID_ROW_VIEW = 32855;           // 查看
constexpr int ID_ROW_VIEW_MORE = 32871;      // 查看more
constexpr int ID_ROW_COPY = 32771;           // 复制
constexpr int ID_ROW_COMMENT = 32772;        // 注释
constexpr int ID_ROW_UNCOMMENT = 32773;      // 反注释
constexpr int ID_ROW_INSERT = 32817;         // 插入
constexpr int ID_ROW_EDIT = 32818;           // 编辑
constexpr int ID_ROW_DELETE = 32819;         // 删除
// The about item of the window's system menu, where the window manager has one.
constexpr int IDM_ABOUTBOX = 16;
// The placeholder of the recent-commands group.
constexpr int ID_RECENT_PLACEHOLDER = 65535;

// Posted to the window itself: the menu bar is rebuilt from the window's menu
// once the command that changed the recent group has returned.
constexpr uint32_t WM_REBUILD_MENU = 0x400 + 700;

}  // namespace tess::host
