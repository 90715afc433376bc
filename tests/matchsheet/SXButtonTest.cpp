/*
 * Draws a CSXButton into an image and checks its look pixel by pixel: position of image and text,
 * the shift when pressed, the mask colour, the disabled state and the focus frame. The fixture's
 * button is 40 x 30 with a 20 x 20 image whose red centre is the marker that boxOf looks for.
 * Rendering goes through grab(), except in the focus test, which calls DrawItem with item states
 * of its own.
 */
#include "matchsheet/CSXButton.h"
#include "matchsheet/ResBitmaps.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Bounding box of the pixels of one colour.
QRect boxOf(const QImage& img, QRgb colour) {
    // Starts as a null rectangle, which adds nothing when united, so a colour that does not occur
    // gives an empty box. The comparison masks out alpha.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
    return box;
}

QImage render(CSXButton& b) {
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class SXButtonLook : public ::testing::Test {
protected:
    void SetUp() override {
        button.resize(40, 30);
        // A fatal failure here keeps the test body from running on a button without its image.
        ASSERT_TRUE(button.SetBitmap(IDB_SCORE_BUTTON, 20, 20, qRgb(192, 192, 192)));
    }
    CSXButton button;
};

TEST_F(SXButtonLook, APressedButtonDrawsImageAndTextOnePixelRightAndDown) {
    button.setText(QStringLiteral("W"));
    button.resize(90, 30);
    button.SetImageOffset(4);
    const QImage up = render(button);
    button.setDown(true);
    const QImage down = render(button);
    const QRect redUp = boxOf(up, qRgb(255, 0, 0)), redDown = boxOf(down, qRgb(255, 0, 0));
    ASSERT_FALSE(redUp.isEmpty());
    EXPECT_EQ(redDown, redUp.translated(1, 1));
    // The image stands at the offset, centred in height.
    EXPECT_GE(boxOf(up, qRgb(0, 0, 0)).top(), (30 - 20) / 2);
    // The text right of the image moves too: compare the columns right of the image.
    const QRect textArea(4 + 20 + 8, 3, 90 - 32 - 4, 30 - 6);
    // The text area starts at column 4 + 20 + 8 = 32 and is 90 - 32 - 4 = 54 wide. The pressed
    // copy is cut one pixel further right and down, so equal pictures mean that the text moved by
    // exactly that much.
    const QImage textUp = up.copy(textArea), textDown = down.copy(textArea.translated(1, 1));
    EXPECT_EQ(textUp, textDown);
}

TEST_F(SXButtonLook, WithoutTextTheImageIsCentred) {
    // Centring puts the image at column 10, row 5, so its red block is expected at column 19, row
    // 14.
    const QRect red = boxOf(render(button), qRgb(255, 0, 0));
    // The score image's red centre lies at columns and rows 9..10 of the 20 x 20 image.
    EXPECT_EQ(red, QRect((40 - 20) / 2 + 9, (30 - 20) / 2 + 9, 2, 2));
}

TEST_F(SXButtonLook, TheMaskColourBecomesTheButtonFace) {
    const QImage img = render(button);
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    // Image corner (a background pixel of the bitmap).
    EXPECT_EQ(img.pixel(10, 5) & 0xFFFFFF, face & 0xFFFFFF);
    // Holds only while the palette's button colour is not this grey itself.
    EXPECT_TRUE(boxOf(img, qRgb(192, 192, 192)).isEmpty());
}

TEST_F(SXButtonLook, ADisabledButtonShowsTheEmbossedImageAndNoFocusFrame) {
    button.setEnabled(false);
    const QImage img = render(button);
    EXPECT_TRUE(boxOf(img, qRgb(255, 0, 0)).isEmpty());
    const QRgb dark = button.palette().color(QPalette::Dark).rgb();
    EXPECT_FALSE(boxOf(img, dark).isEmpty());
}

TEST_F(SXButtonLook, TheFocusFrameIsDrawnOnlyWhileFocusedAndEnabled) {
    // Passing the state by hand allows focused and disabled to be combined without a window that
    // has the focus.
    auto draw = [&](int state) {
        QImage img(button.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        CSXButton::DrawItemStruct item;
        item.itemState = state;
        item.rcItem = button.rect();
        button.DrawItem(p, item);
        return img;
    };
    auto changedOnFrameLine = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int x = 3; x < 37; ++x) // the frame lies 3 pixels inside the button
            n += a.pixel(x, 3) != b.pixel(x, 3);
        return n;
    };
    const QImage plain = draw(0);
    const QImage focused = draw(CSXButton::ODS_FOCUS);
    // The line has 34 columns; asking for more than 10 allows a frame that does not change every
    // pixel.
    EXPECT_GT(changedOnFrameLine(plain, focused), 10);
    // Row 1 lies outside the frame and must not change with the focus.
    EXPECT_EQ(plain.pixel(20, 1), focused.pixel(20, 1));
    EXPECT_EQ(changedOnFrameLine(draw(CSXButton::ODS_DISABLED),
                                 draw(CSXButton::ODS_DISABLED | CSXButton::ODS_FOCUS)),
              0);
}

TEST(SXButton, AnUnknownBitmapLeavesTheButtonWithoutImage) {
    CSXButton b;
    EXPECT_FALSE(b.SetBitmap(9999, 20, 20, qRgb(192, 192, 192)));
    // SetImageOffset returns the offset it replaces: first the 4 of a new button, then the 1 just
    // set.
    EXPECT_EQ(b.SetImageOffset(1), 4);
    EXPECT_EQ(b.SetImageOffset(2), 1);
}

} // namespace
