// Resource and command identifiers shared by the resource script and the windows.
#pragma once

#define IDR_MAINFRAME 128
#define IDR_TIMELINE_MENU 131

#define ID_DATE_BOX 40066
#define ID_KEY 40007
#define ID_APP_EXIT 40011
#define ID_APP_ABOUT 40012
#define ID_VIEW_PROCESS 40055
#define ID_OPEN_CONTAINING_FOLDER 40058
#define ID_RUN_SELECTED 40059
#define ID_QUERY 40069
#define ID_RIGHT 40070
#define ID_LEFT 40071
#define ID_GO_TO_END 40074
#define ID_GO_TO_START 40075
#define ID_USER 40076

#define ATL_IDW_STATUS_BAR 0xE801
