#pragma once

#include <QIcon>
#include <QToolBar>
#include <vector>

class CMDIFrameWnd;

// The main toolbar: 24 entries (buttons and separators) from the image strips 194 (small) and
// 196 (large). The user may rearrange them (customize); the layout and the icon option are kept
// in the bar state.
class CMainToolBar : public QToolBar {
    Q_OBJECT
public:
    struct Button {
        int image; // -1 for a separator
        unsigned command;
        bool dropDown;
    };
    static const std::vector<Button>& Buttons(); // the 24 entries, in their initial order

    explicit CMainToolBar(QWidget* parent = nullptr);

    // Images and buttons; the commands' actions come from the frame.
    void Init(CMDIFrameWnd* frame);
    // The four commands whose buttons show their text beside the image.
    static bool HasButtonText(unsigned command);

    // 1 large, 0 small; applied at once.
    int GetIconOption() const { return m_nIconOption; }
    void SetIconOption(int option);

    // The current layout: the table indexes of the shown entries, in order.
    const std::vector<int>& Layout() const { return m_layout; }
    void SetLayout(const std::vector<int>& layout);
    void ResetLayout();

    QByteArray SaveState() const;
    // False (and nothing changed) when the state cannot be read.
    bool RestoreState(const QByteArray& state);

    // The image of a strip entry as an icon with both sizes (menus use it too).
    static QIcon StripIcon(int image);
    // The image of the window commands' strip 190.
    static QIcon MenuStripIcon(int image);

private:
    void rebuild();

    CMDIFrameWnd* m_pFrame = nullptr;
    int m_nIconOption = 1;
    std::vector<int> m_layout;
};
