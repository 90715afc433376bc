/*
 * Edits the shot picture's display switches, font face and screen and print colours on copies held
 * by the dialog. The copies are loaded from TheShotPictureSettings when the dialog is built, and
 * UpdateData carries switches and colours between them and the controls in either direction. OK
 * and Apply both read the controls, take the font face, write the copies back and save them, and
 * then refresh the open windows. That order is needed because the writing step looks only at the
 * copies, and the refresh looks only at the global settings.
 */
#include "displays/COptionsSchussbild.h"

#include "displays/CGrafik.h"
#include "displays/CSchussbild.h"
#include "matchsheet/CFontCombo.h"
#include "matchsheet/LiveShotPicture.h"
#include "platform/widgets/CXColorPickerXP.h"
#include "platform/widgets/DialogTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QPushButton>
#include <algorithm>

namespace {

// Check box ids in the order of the members they show.
constexpr int kCheckIds[6] = {COptionsSchussbild::IDC_NAME,     COptionsSchussbild::IDC_SERIE10,
                              COptionsSchussbild::IDC_ERGEBNIS, COptionsSchussbild::IDC_SCHUSS,
                              COptionsSchussbild::IDC_POSITION, COptionsSchussbild::IDC_ZEHNTEL};

// Call it after the settings have been written, since the spotlight's target layer is keyed and
// drawn from them. The picture windows only get their layer prepared here, without a repaint being
// asked for.
void RepaintShotPicture() {
    if (auto* picture = dynamic_cast<CSchussbild*>(g_pSchussbild)) {
        picture->PrepareTargetLayer();
        picture->update();
    }
    // The picture windows' spotlights draw their targets in these settings from now on.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* grafik = qobject_cast<CGrafik*>(w)) grafik->PrepareSpotlightTarget();
}

} // namespace

COptionsSchussbild::COptionsSchussbild(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OptionsSchussbild"));
    std::copy(std::begin(kDefaultScreenColours), std::end(kDefaultScreenColours), ScreenColours);
    std::copy(std::begin(kDefaultPrintColours), std::end(kDefaultPrintColours), PrintColours);
    OnInitDialog();
}

// The members are filled before the controls exist, because UpdateData(false) further down copies
// from them. Without a dialog template it stops there and returns false.
bool COptionsSchussbild::OnInitDialog() {
    const ShotPictureSettings& s = TheShotPictureSettings;
    Name = s.Name;
    Serie10 = s.Serie10;
    Ergebnis = s.Ergebnis;
    Schuss = s.Schuss;
    Position = s.Position;
    Zehntel = s.Zehntel;
    std::copy(std::begin(s.ScreenColours), std::end(s.ScreenColours), ScreenColours);
    std::copy(std::begin(s.PrintColours), std::end(s.PrintColours), PrintColours);
    // The first name can stand for all of them, as applyToSettings writes one face to every entry.
    FontFace = s.FontNames[0];

    const DialogTemplate* t = FindDialogTemplate(IDD);
    if (!t) return false;
    DialogLayout layout(this, *t, [](const DialogControl& c, QWidget* parent) -> QWidget* {
        if (c.id == IDC_FONT) return new CFontCombo(parent);
        // Picker ids come in pairs, screen colour first and print colour second: slot 2 has the
        // offsets 4 and 5. The loop below fetches them by the same rule.
        if (c.id >= IDC_FIRST_PICKER && c.id < IDC_FIRST_PICKER + 2 * kColourSlots) return new CXColorPickerXP(parent);
        return nullptr;
    });
    m_cbFont = qobject_cast<CFontCombo*>(layout.Item(IDC_FONT));
    m_cbFont->setObjectName(QStringLiteral("FontCombo"));
    for (int i = 0; i < 6; ++i) m_Checks[i] = layout.Item<QCheckBox>(kCheckIds[i]);
    for (int k = 0; k < kColourSlots; ++k) {
        m_ScreenPickers[k] = qobject_cast<CXColorPickerXP*>(layout.Item(IDC_FIRST_PICKER + 2 * k));
        m_PrintPickers[k] = qobject_cast<CXColorPickerXP*>(layout.Item(IDC_FIRST_PICKER + 2 * k + 1));
        m_ScreenPickers[k]->setObjectName(QStringLiteral("ScreenColour%1").arg(k));
        m_PrintPickers[k]->setObjectName(QStringLiteral("PrintColour%1").arg(k));
    }
    if (auto* apply = layout.Item<QPushButton>(IDC_APPLY)) {
        apply->setObjectName(QStringLiteral("Apply"));
        connect(apply, &QPushButton::clicked, this, &COptionsSchussbild::OnApply);
    }
    if (auto* defaults = layout.Item<QPushButton>(IDC_DEFAULT_COLOURS)) {
        defaults->setObjectName(QStringLiteral("DefaultColours"));
        connect(defaults, &QPushButton::clicked, this, &COptionsSchussbild::OnDefaultColours);
    }
    if (auto* ok = layout.Item<QPushButton>(1)) ok->setObjectName(QStringLiteral("Ok"));
    if (auto* cancel = layout.Item<QPushButton>(2)) cancel->setObjectName(QStringLiteral("Cancel"));

    UpdateData(false);
    m_cbFont->FillFontList();
    if (!FontFace.isEmpty()) {
        // Takes the first entry that begins with the face, ignoring case; -1 means there is none.
        auto find = [this](const QString& face) {
            for (int i = 0; i < m_cbFont->count(); ++i)
                if (m_cbFont->itemText(i).startsWith(face, Qt::CaseInsensitive)) return i;
            return -1;
        };
        int found = find(FontFace);
        // A face the program maps to a metric-compatible one ("Arial") shows as that face, and
        // stays the stored face unless another one is chosen.
        for (const QString& substitute : QFont::substitutes(FontFace))
            if (found < 0) m_nSubstituteIndex = found = find(substitute);
        m_cbFont->setCurrentIndex(found >= 0 ? found : 0);
    }
    return true;
}

void COptionsSchussbild::UpdateData(bool save) {
    // Must keep the order of kCheckIds, since the index alone ties a check box to its member.
    int* values[6] = {&Name, &Serie10, &Ergebnis, &Schuss, &Position, &Zehntel};
    for (int i = 0; i < 6; ++i) {
        // A check box missing from the template is passed over, and its member keeps the value
        // loaded from the settings.
        if (!m_Checks[i]) continue;
        if (save)
            *values[i] = m_Checks[i]->isChecked() ? 1 : 0;
        else
            m_Checks[i]->setChecked(*values[i] != 0);
    }
    for (int k = 0; k < kColourSlots; ++k) {
        if (save) {
            ScreenColours[k] = m_ScreenPickers[k]->GetColor();
            PrintColours[k] = m_PrintPickers[k]->GetColor();
        } else {
            m_ScreenPickers[k]->SetColor(ScreenColours[k]);
            m_PrintPickers[k]->SetColor(PrintColours[k]);
        }
    }
}

void COptionsSchussbild::takeFontFace() {
    if (m_nSubstituteIndex >= 0 && m_cbFont->currentIndex() == m_nSubstituteIndex) return;
    m_nSubstituteIndex = -1;
    FontFace = m_cbFont->currentText();
}

// Reads only the members, so UpdateData(true) and takeFontFace have to run before it.
void COptionsSchussbild::applyToSettings() {
    ShotPictureSettings& s = TheShotPictureSettings;
    s.Name = Name;
    s.Serie10 = Serie10;
    s.Ergebnis = Ergebnis;
    s.Schuss = Schuss;
    s.Position = Position;
    s.Zehntel = Zehntel;
    std::fill(std::begin(s.FontNames), std::end(s.FontNames), FontFace);
    std::copy(std::begin(ScreenColours), std::end(ScreenColours), s.ScreenColours);
    std::copy(std::begin(PrintColours), std::end(PrintColours), s.PrintColours);
    s.SelectColourSet(0);
    s.Save();
}

// The dialog closes before the settings are written, so a slot connected directly to its accepted
// signal still sees the old ones.
void COptionsSchussbild::accept() {
    UpdateData(true);
    takeFontFace();
    QDialog::accept();
    applyToSettings();
    RepaintShotPicture();
}

// The same steps as OK with the dialog left open; what has been applied is already saved and isn't
// undone by closing the dialog another way.
void COptionsSchussbild::OnApply() {
    UpdateData(true);
    takeFontFace();
    applyToSettings();
    RepaintShotPicture();
}

// Changes the dialog alone: the global settings and the open windows keep their colours until OK
// or Apply.
void COptionsSchussbild::OnDefaultColours() {
    std::copy(std::begin(kDefaultScreenColours), std::end(kDefaultScreenColours), ScreenColours);
    std::copy(std::begin(kDefaultPrintColours), std::end(kDefaultPrintColours), PrintColours);
    UpdateData(false);
}
