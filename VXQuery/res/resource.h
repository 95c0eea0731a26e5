// Resource, command and control identifiers shared by the resource scripts, the windows and the
// tests.
#pragma once

// The frame's title string, menu bar, toolbar, toolbar bitmap and icon.
#define IDR_MAINFRAME 128
// The timeline's context menu.
#define IDR_TIMELINE_MENU 131

// Dialog templates and the legend's colour swatches.
#define IDD_KEY 104
#define IDB_END_SWATCH 105
#define IDB_START_SWATCH 106
#define IDB_BAR_SWATCH 107
#define IDD_ABOUT 112
#define IDD_USER 132
#define IDD_FIND 133

// Controls of the dialogs.
#define IDC_USER_BUTTON 1012
#define IDC_USER_TEXT 1025
#define IDC_ABOUT_TEXT 1039
#define IDC_FIND_TEXT 1040
#define IDC_FIND_PREVIOUS 1041
#define IDC_FIND_ONLY 1042

// Commands, and the date box, which stands in the toolbar in place of a button of its ID.
#define ID_KEY 40007
#define ID_APP_EXIT 40011
#define ID_APP_ABOUT 40012
#define ID_VIEW_PROCESS 40055
#define ID_OPEN_CONTAINING_FOLDER 40058
#define ID_RUN_SELECTED 40059
#define ID_DATE_BOX 40066
#define ID_QUERY 40069
#define ID_RIGHT 40070
#define ID_LEFT 40071
#define ID_GO_TO_END 40074
#define ID_GO_TO_START 40075
#define ID_USER 40076
#define ID_EXPORT 40100
#define ID_CHECK_STORE 40101
#define ID_FIND 40110
#define ID_FIND_NEXT 40111
#define ID_FIND_PREVIOUS 40112
#define ID_LIST 40113
#define ID_ZOOM_IN 40120
#define ID_ZOOM_OUT 40121
#define ID_ACTUAL_SIZE 40122

// The frame's bars: toolbar and rebar, and status bar.
#define ATL_IDW_TOOLBAR 0xE800
#define ATL_IDW_STATUS_BAR 0xE801
