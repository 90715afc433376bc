#include "platform/widgets/DialogTemplate.h"

#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

const DialogTemplate kSample = {500,
                                "Probe",
                                "MS Sans Serif",
                                8,
                                200,
                                100,
                                DLGW_CAPTION | DLGW_SYSMENU,
                                {
                                    {DLG_LTEXT, -1, "&Naam:", 4, 4, 40, 8},
                                    {DLG_EDIT, 1001, "Jan", 48, 4, 100, 12},
                                    {DLG_RADIOBUTTON, 1002, "Thuis", 4, 20, 50, 10, DLGS_GROUP},
                                    {DLG_RADIOBUTTON, 1003, "Gast", 60, 20, 50, 10},
                                    {DLG_RADIOBUTTON, 1004, "Los", 4, 34, 50, 10, DLGS_GROUP},
                                    {DLG_CHECKBOX, 1005, "Tienden", 4, 48, 60, 10, DLGS_DISABLED},
                                    {DLG_DROPDOWNLIST, 1006, "", 70, 48, 60, 80},
                                    {DLG_CUSTOM, 1007, "", 4, 62, 30, 12},
                                    {DLG_PUSHBUTTON, 1010, "Verborgen", 100, 62, 40, 14, DLGS_HIDDEN},
                                    {DLG_DEFPUSHBUTTON, 1, "OK", 100, 80, 40, 14},
                                    {DLG_PUSHBUTTON, 2, "Annuleren", 150, 80, 40, 14},
                                }};

} // namespace

TEST(DialogTemplate, DialogUnitsScaleByBaseUnits) {
    const struct {
        QRect units;
        DialogBaseUnits base;
        QRect pixels;
    } cases[] = {
        {QRect(0, 0, 296, 144), {6, 13}, QRect(0, 0, 444, 234)},
        {QRect(269, 0, 27, 11), {6, 13}, QRect(403, 0, 41, 17)}, // right edge 444 like the box
        {QRect(37, 92, 111, 14), {7, 14}, QRect(64, 161, 195, 24)},
        {QRect(1, 1, 1, 1), {5, 12}, QRect(1, 1, 1, 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogUnitsToPixels(c.units, c.base), c.pixels) << c.units.x() << "," << c.units.y();
}

TEST(DialogTemplate, BaseUnitsComeFromTheFont) {
    const QFont small = DialogFont("MS Sans Serif", 8), large = DialogFont("MS Sans Serif", 16);
    const DialogBaseUnits a = BaseUnitsOf(small), b = BaseUnitsOf(large);
    EXPECT_GE(a.y, QFontMetrics(small).height());
    EXPECT_LE(a.y, QFontMetrics(small).height() + 1);
    EXPECT_GE(a.x, 4);
    EXPECT_LE(a.x, 8);
    EXPECT_GT(b.x, a.x);
    EXPECT_GT(b.y, a.y);
}

TEST(DialogTemplate, BuildsControlsAtTheirPlaces) {
    QDialog dlg;
    QWidget* custom = nullptr;
    DialogLayout layout(&dlg, kSample, [&](const DialogControl& c, QWidget* parent) -> QWidget* {
        if (c.id != 1007) return nullptr;
        return custom = new QLabel(QStringLiteral("eigen"), parent);
    });
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Probe"));
    EXPECT_EQ(dlg.size(), layout.Size());
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize()); // not resizable
    EXPECT_EQ(layout.Size(), DialogUnitsToPixels(QRect(0, 0, 200, 100), layout.BaseUnits()).size());

    auto* edit = layout.Item<QLineEdit>(1001);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Jan"));
    EXPECT_EQ(edit->geometry(), layout.ToPixels(48, 4, 100, 12));
    EXPECT_EQ(DialogItem(&dlg, 1001), edit);
    // Found by name as well: the window by its template's number, each control by its id.
    EXPECT_EQ(dlg.objectName(), QStringLiteral("dlg%1").arg(kSample.id));
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("ctl1001")), edit);
    EXPECT_EQ(layout.Item(1007), custom);
    EXPECT_EQ(custom->geometry(), layout.ToPixels(4, 62, 30, 12));
    EXPECT_FALSE(layout.Item<QCheckBox>(1005)->isEnabled());
    EXPECT_TRUE(layout.Item(1010)->isHidden());
    EXPECT_TRUE(layout.Item<QPushButton>(1)->isDefault());
    // A combo box keeps its own height; the template's is the open list's.
    EXPECT_EQ(layout.Item(1006)->height(), layout.Item(1006)->sizeHint().height());
    // The label's mnemonic leads to the edit after it.
    EXPECT_EQ(dlg.findChild<QLabel*>()->buddy(), edit);

    // Radio buttons are exclusive within their group only.
    auto* home = layout.Item<QRadioButton>(1002);
    auto* guest = layout.Item<QRadioButton>(1003);
    auto* single = layout.Item<QRadioButton>(1004);
    home->setChecked(true);
    single->setChecked(true);
    EXPECT_TRUE(home->isChecked());
    guest->setChecked(true);
    EXPECT_FALSE(home->isChecked());
    EXPECT_TRUE(single->isChecked());
}

TEST(DialogTemplate, OkAndCancelButtonsEndTheDialog) {
    for (int id : {1, 2}) {
        QDialog dlg;
        DialogLayout layout(&dlg, kSample);
        dlg.show();
        layout.Item<QPushButton>(id)->click();
        EXPECT_EQ(dlg.result(), id == 1 ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST(DialogTemplate, OwnerDrawButtonPaintsAndClicks) {
    QDialog dlg;
    DialogLayout layout(&dlg, *FindDialogTemplate(133));
    auto* picture = layout.Item<OwnerDrawButton>(1);
    ASSERT_NE(picture, nullptr);
    int painted = 0;
    picture->SetPainter([&](QPainter&, const QRect& r) {
        ++painted;
        EXPECT_EQ(r.size(), picture->size());
    });
    EXPECT_FALSE(picture->grab().isNull());
    EXPECT_GT(painted, 0);
    dlg.show();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(10, 10), picture->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &e);
    }
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(FindDialogTemplate(7777), nullptr);
}

// Measured in the fonts of this platform, every text of every template has the room it needs in its
// control: a label, check box, radio button, push button or group box title is never cut. Where the
// builder widened a control for its text, it still keeps clear of its neighbours and the dialog's
// edge.
TEST(DialogTemplate, EveryTemplateTextHasTheRoomItNeeds) {
    InstallFontSubstitutes();
    const QString out = qEnvironmentVariable("QUOR_DIALOG_OUT");
    const std::vector<const DialogTemplate*> all = AllDialogTemplates();
    ASSERT_GE(all.size(), 10u);
    for (const DialogTemplate* t : all) {
        SCOPED_TRACE(t->id);
        QDialog host;
        DialogLayout layout(&host, *t);
        const QRect client(QPoint(0, 0), layout.Size());
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            const DialogControl& c = t->controls[i];
            QWidget* w = layout.ControlAt(i);
            ASSERT_NE(w, nullptr);
            EXPECT_LE(TextRoomNeeded(c, *w), w->width()) << "\"" << c.text << "\" in " << t->id;
            const QRect planned = layout.ToPixels(c.x, c.y, c.cx, c.cy);
            if (w->width() == planned.width()) continue;
            // Widened: within the dialog, and over no control it did not overlap in the template.
            EXPECT_TRUE(client.contains(w->geometry())) << c.text;
            for (std::size_t j = 0; j < t->controls.size(); ++j) {
                const DialogControl& o = t->controls[j];
                const QRect other = layout.ToPixels(o.x, o.y, o.cx, o.cy);
                if (j == i || other.intersects(planned) || other.contains(planned)) continue;
                EXPECT_FALSE(w->geometry().intersects(layout.ControlAt(j)->geometry()))
                    << "\"" << c.text << "\" over \"" << o.text << "\"";
            }
        }
        if (!out.isEmpty()) host.grab().save(out + QStringLiteral("/dlg%1.png").arg(t->id));
    }
}

// A check box whose text the substitute font makes wider than its template width grows as far as
// its neighbour allows, and a wrapping label that fits its lines stays as it is.
TEST(DialogTemplate, ATextThatDoesNotFitGrowsUpToItsNeighbour) {
    InstallFontSubstitutes();
    const DialogTemplate t = {501, "Probe", "MS Sans Serif", 8, 186, 60, DLGW_CAPTION,
                              {
                                  {DLG_CHECKBOX, 1027, "RIKA Easy Score (vanaf V.1.96)", 6, 6, 60, 14},
                                  {DLG_PUSHBUTTON, 2, "Annuleren", 130, 6, 50, 14},
                                  {DLG_CHECKBOX, 1028, "RIKA Easy Score (vanaf V.1.96)", 6, 24, 60, 14},
                                  {DLG_LTEXT, -1, "Een tekst over twee regels", 6, 40, 60, 18},
                              }};
    QDialog host;
    DialogLayout layout(&host, t);
    QWidget* box = layout.ControlAt(0);
    QWidget* button = layout.ControlAt(1);
    const int need = TextRoomNeeded(t.controls[0], *box);
    ASSERT_GT(need, layout.ToPixels(6, 6, 60, 14).width());
    EXPECT_EQ(box->width(), std::min(need, button->x() - std::max(2, layout.BaseUnits().x / 4) - box->x()));
    EXPECT_LT(box->geometry().right(), button->x());
    // Nothing beside it: up to the dialog's edge at most.
    QWidget* free = layout.ControlAt(2);
    EXPECT_EQ(free->width(), std::min(need, layout.Size().width() - layout.BaseUnits().x - free->x()));
    EXPECT_EQ(layout.ControlAt(3)->width(), layout.ToPixels(6, 40, 60, 18).width());
}
