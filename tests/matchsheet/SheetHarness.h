#pragma once

#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <memory>

// A competition document and its match sheet, shown offscreen.
struct SheetHarness {
    SheetHarness() {
        InstallFontSubstitutes();
        doc = std::make_unique<CZudDoc>();
        data = doc->m_pData;
        view = std::make_unique<CZudView>();
        doc->AddView(view.get());
    }
    ~SheetHarness() { view.reset(); }
    // OnCreate; then the caller may change the record as a new competition or a file would; then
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

    std::unique_ptr<CZudDoc> doc;
    CZudData* data;
    std::unique_ptr<CZudView> view;
};
