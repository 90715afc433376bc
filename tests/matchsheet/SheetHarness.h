#pragma once

#include "competition/CZudData.h"
#include "matchsheet/CZudView.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <memory>

// A record and its match sheet, shown offscreen.
struct SheetHarness {
    SheetHarness() {
        InstallFontSubstitutes();
        data = std::make_unique<CZudData>();
        view = std::make_unique<CZudView>();
        view->AttachRecord(data.get());
    }
    // OnCreate, then the caller may change the record as a new competition or a file would, then
    // the first build.
    void create() { view->OnCreate(); }
    void build() {
        view->OnInitialUpdate();
        view->resize(700, 500);
        view->show();
        QApplication::processEvents();
    }
    void createAndBuild() {
        create();
        build();
    }
    int cw() const { return view->m_nCharWidth; }
    int h() const { return view->m_nLineHeight + 8; }

    std::unique_ptr<CZudData> data;
    std::unique_ptr<CZudView> view;
};
