#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QList>
#include <QString>

// Drop-down list of the installed scalable TrueType faces, each shown in its own face.
class CFontCombo : public QComboBox {
    Q_OBJECT
public:
    // One installed face as the list sees it.
    struct FontEntry {
        QString face;
        bool trueType = false;
        bool symbol = false;
    };

    explicit CFontCombo(QWidget* parent = nullptr);
    ~CFontCombo() override;

    // Places the list in parent at rect with that id and fills it once the event loop runs.
    bool Create(const QRect& rect, QWidget* parent, int id);
    // Fills the list from the installed faces, or from the ones given.
    void FillFontList();
    void FillFontList(const QList<FontEntry>& fonts);
    bool IsFilled() const { return m_bFilled; }

    // The installed faces.
    static QList<FontEntry> EnumerateFonts();

    static constexpr int kItemHeight = 14;

protected:
    // The closed list shows its current face in itself too.
    void paintEvent(QPaintEvent* e) override;

private slots:
    void OnFillFonts();

private:
    friend class FontItemDelegate;
    QColor m_clrHilight;
    QColor m_clrNormalText;
    QColor m_clrHilightText;
    QColor m_clrBkgnd;
    bool m_bFilled = false;
};
