#pragma once

#include <QLabel>

// A static text that keeps to its own rectangle: a text that fits (wrapped at word boundaries) is
// drawn as given; a longer one is drawn smaller, down to seven tenths of the font (never below six
// points), and what still does not fit ends in an ellipsis. text() stays the whole text.
class CFittedLabel : public QLabel {
public:
    explicit CFittedLabel(QWidget* parent = nullptr);

    struct Fitted {
        QString text; // the text, or its beginning and an ellipsis
        QFont font;
        bool smaller = false;
        bool cut = false;
    };
    // How the text is drawn in the label's contents rectangle as it is now.
    Fitted Fit() const;
    // The same for any text, font and room, with the label's alignment and wrapping.
    static Fitted Fit(const QString& text, const QFont& font, const QRect& room, int flags);
    int DrawFlags() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
