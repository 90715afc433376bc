#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QRgb>

// Push button that draws itself: an image (optional) and its text, with a pressed, a disabled and a
// focus look of its own.
class CSXButton : public QPushButton {
    Q_OBJECT
public:
    // The state a drawing shows. Every drawing paints the whole button.
    enum ItemState { ODS_SELECTED = 1, ODS_DISABLED = 4, ODS_FOCUS = 16 };
    struct DrawItemStruct {
        int itemState = 0;
        QRect rcItem;
    };

    explicit CSXButton(QWidget* parent = nullptr);
    ~CSXButton() override;

    // The bitmap resource scaled to w x h: mask colour mapped to the button face for the normal image
    // and to white for the disabled one. False when an image could not be made.
    bool SetBitmap(unsigned id, int w, int h, QRgb mask);
    bool SetBitmapEx(unsigned id, int w, int h, QRgb mask, bool mapColour);
    int SetImageOffset(int n);

    virtual void DrawItem(QPainter& p, const DrawItemStruct& item);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nImageOffset = 4;
    int m_nTextGap = 8;
    QPixmap m_hBitmap;
    QPixmap m_hBitmapDisabled;
};
