#pragma once

// The shot-picture options (template 154): which panels show, tenths, the font face, and the screen
// and print colour sets. The dialog edits copies; "Toepassen" and OK put them into
// TheShotPictureSettings, save them and repaint the live shot picture; Cancel drops what was not
// applied.

#include "competition/ShotPictureSettings.h"

#include <QDialog>
#include <QString>

class CFontCombo;
class CXColorPickerXP;
class QCheckBox;

class COptionsSchussbild : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 154,
        IDC_NAME = 1014,
        IDC_SERIE10 = 1015,
        IDC_ERGEBNIS = 1016,
        IDC_SCHUSS = 1017,
        IDC_ZEHNTEL = 1018,
        IDC_POSITION = 1027,
        IDC_FONT = 1034,
        IDC_FIRST_PICKER = 1139, // screen slot k at 1139 + 2k, print slot k at 1140 + 2k
        IDC_APPLY = 3,
        IDC_DEFAULT_COLOURS = 1163,
    };

    explicit COptionsSchussbild(QWidget* parent = nullptr);

    // Copies the settings in, builds the controls and fills the font list (done by the constructor).
    bool OnInitDialog();
    // Controls to members (save) or members to controls.
    void UpdateData(bool save);
    void OnApply();
    void OnDefaultColours();
    // OK: the controls' values applied, the dialog ends with IDOK.
    void accept() override;

    CFontCombo* FontCombo() const { return m_cbFont; }
    CXColorPickerXP* ScreenPicker(int slot) const { return m_ScreenPickers[slot]; }
    CXColorPickerXP* PrintPicker(int slot) const { return m_PrintPickers[slot]; }

    int Name = 0;
    int Serie10 = 0;
    int Ergebnis = 0;
    int Schuss = 0;
    QString FontFace;
    int Position = 0;
    int Zehntel = 0;
    ColorRef ScreenColours[kColourSlots];
    ColorRef PrintColours[kColourSlots];

private:
    void applyToSettings();
    void takeFontFace();

    CFontCombo* m_cbFont = nullptr;
    int m_nSubstituteIndex = -1; // the entry that shows the stored face's substitute, -1: none
    QCheckBox* m_Checks[6] = {};
    CXColorPickerXP* m_ScreenPickers[kColourSlots] = {};
    CXColorPickerXP* m_PrintPickers[kColourSlots] = {};
};
