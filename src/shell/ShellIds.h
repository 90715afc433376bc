#pragma once

// Resource numbers of the shell's windows, controls and texts.
enum : unsigned {
    IDD_DAO_UPDATE = 9,
    IDD_ABOUTBOX = 133,
    IDD_COMCTL_UPDATE = 164,

    IDC_ABOUT_OK = 1024,
    IDC_UPDATE_LINK = 1036,

    IDS_OLE_INIT_FAILED = 100,
    IDS_EDITION = 40046,
    IDS_NO_ONLINE_HELP = 40048,
    IDS_ABOUT_EDITION = 40069,
    IDS_TOOLBAR_TITLE = 40100,
    IDS_APP_TITLE = 57344,
    IDS_LINK_PANE = 59142,
};
