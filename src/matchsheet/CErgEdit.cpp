/*
 * Turns characters, keys, clicks and machine shots into edits of m_Result and paints the outcome
 * as cells, sums and total. The central state is m_nCaret, the number of cells before the caret: 0
 * stands before the first cell, the shot count after the last. An edit runs in a fixed order:
 * change m_Result, Recompute, place the caret, repaint, feed the shot picture. Create must run
 * before the first paint, as font, metrics and rectangles come from there.
 */
#include "matchsheet/CErgEdit.h"

#include "matchsheet/GdiFont.h"
#include "matchsheet/LiveShotPicture.h"
#include "platform/KeyTranslation.h"
#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Cells, text and caret keep these colours whatever the palette; the frame and the area around the
// cells take theirs from the palette.
const QColor kCellBack(255, 255, 255);
const QColor kText(0, 0, 0);

// The keys HandleKeyDown takes.
bool isGridKey(unsigned vk) {
    // Keep this list in step with the cases of HandleKeyDown: event() uses it to claim keys before
    // a shortcut can take them.
    switch (vk) {
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
        return true;
    default:
        return false;
    }
}

} // namespace

CErgEdit::CErgEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ErgEdit"));
    setWindowTitle(QStringLiteral("ErgEdit"));
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole area it is asked for: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events must arrive without a pressed button too, or the cursor shape would not follow
    // the mouse.
    setMouseTracking(true);
    // The flash time covers a whole on and off cycle, so each phase lasts half of it: 1000 ms
    // gives 500. Zero or less falls back to 530.
    const int flash = QApplication::cursorFlashTime();
    m_Blink.setInterval(flash > 0 ? flash / 2 : 530);
    connect(&m_Blink, &QTimer::timeout, this, [this] {
        m_bCaretOn = !m_bCaretOn;
        update(CaretRect());
    });
}

CErgEdit::~CErgEdit() = default;

void CErgEdit::Create(int shotCount) {
    m_Font = GdiFont(QStringLiteral("Courier New"), 20, 700);
    const QFontMetrics fm(m_Font);
    m_nCharWidth = fm.horizontalAdvance(QLatin1Char('x'));
    m_nLineHeight = fm.height() + fm.leading();
    // The count comes before setCellRects, which takes its rows from the result.
    m_Result.SetShotCount(shotCount);
    setCellRects();
    m_nOriginX = 4;
    m_nOriginY = 9;
    m_ptCaret = QPoint(2, 3);
    m_nCaret = 0;
    m_strShotText.clear();
    if (g_pSchussbild) {
        // The picture gets the address of this grid's own result, so the pointer is good only
        // while the grid lives.
        g_pSchussbild->SetErgebnis(&m_Result);
        g_pSchussbild->SetNames(m_strParticipantName, m_strTeamName);
    }
}

void CErgEdit::setCellRects() {
    const int w = m_nCharWidth, h = m_nLineHeight;
    // The edge is two pixels wider than the cells on each side. With w = 12, h = 20 and two rows
    // it measures 124 x 44 and the cells 120 x 40; the sums stand outside it.
    m_rcEdge = QRect(0, 0, 10 * w + 4, rows() * h + 4);
    m_rcGrid = m_rcEdge.adjusted(2, 2, -2, -2);
}

void CErgEdit::SetShotCount(int shotCount) {
    m_Result.SetShotCount(shotCount);
    m_Result.Recompute();
    setCellRects();
    m_nCaret = std::clamp(m_nCaret, 0, m_Result.CountedShots());
    if (m_bHasFocus) updateCaret();
    update();
}

bool CErgEdit::HandleChar(unsigned ch, unsigned, unsigned) {
    const int n = m_Result.GetShotCount();
    switch (ch) {
    case 8:
        // At 0 there is nothing before the caret to delete, but the character still counts as
        // taken.
        if (m_nCaret > 0) {
            m_Result.DeleteShot(m_nCaret - 1);
            --m_nCaret;
        }
        break;
    case 13:
    case 27:
        // Every shot goes, the count stays: the grid never holds more shots than the record
        // it is written into counts.
        m_strShotText.clear();
        m_Result.Clear();
        m_Result.SetShotCount(n);
        m_nCaret = 0;
        break;
    case '.':
        if (m_nCaret < n) m_Result.DeleteShot(m_nCaret);
        break;
    case '+':
    case '-':
    case '*':
    case ' ':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
        // Typing past the last cell starts over at the first one and overwrites it.
        if (m_nCaret >= n) m_nCaret = 0;
        CSchuss shot = m_Result.GetShot(m_nCaret);
        // Plus and minus are entered as '*'. The shot is a local copy, so it has to be set back
        // into the result.
        shot.FromChar(ch == '+' || ch == '-' ? '*' : char(ch));
        m_Result.SetShot(m_nCaret, shot);
        ++m_nCaret;
        break;
    }
    default:
        return false;
    }
    m_Result.Recompute();
    updateCaret();
    paintNow();
    feedShotPicture();
    return true;
}

bool CErgEdit::HandleKeyDown(unsigned key, unsigned, unsigned) {
    const int n = m_Result.GetShotCount();
    switch (key) {
    case VK_END:
        m_nCaret = n;
        break;
    case VK_HOME:
        m_nCaret = 0;
        break;
    case VK_LEFT:
        // Left and right run in a ring over the n + 1 caret places, 0 to n.
        if (--m_nCaret < 0) m_nCaret = n;
        break;
    case VK_UP:
        m_nCaret -= 10;
        // A step off the top wraps by the shot count: with 20 shots, 3 goes to -7 and on to 13.
        // Down mirrors it, 15 to 25 to 5, while a caret landing exactly on n stays there.
        if (m_nCaret < 0) m_nCaret += n;
        break;
    case VK_RIGHT:
        if (++m_nCaret > n) m_nCaret = 0;
        break;
    case VK_DOWN:
        m_nCaret += 10;
        if (m_nCaret > n) m_nCaret -= n;
        break;
    case VK_INSERT:
    case VK_DELETE:
        if (m_nCaret >= n) {
            // Delete after the last cell changes nothing yet is taken; Insert there goes to the
            // first cell.
            if (key == VK_DELETE) return true;
            m_nCaret = 0;
        }
        if (key == VK_INSERT)
            m_Result.InsertShot(m_nCaret);
        else
            m_Result.DeleteShot(m_nCaret);
        m_Result.Recompute();
        if (m_bHasFocus) updateCaret();
        update();
        feedShotPicture();
        return true;
    default:
        return false;
    }
    // A mere move leaves the result alone, so no Recompute is needed, but the picture may have to
    // show another ten shots.
    updateCaret();
    feedShotPicture();
    return true;
}

bool CErgEdit::AddShot(CSchuss shot) {
    const int n = m_Result.CountedShots();
    if (m_nCaret >= n) {
        // A caret at the end: the shot goes after the last one, never over a shot typed or
        // taken before. A full grid takes none.
        const int next = m_Result.GetNextFreeIndex();
        if (next >= n) return false;
        m_nCaret = next;
    }
    m_Result.SetShot(m_nCaret, shot);
    ++m_nCaret;
    m_Result.Recompute();
    if (m_bHasFocus) updateCaret();
    update();
    feedShotPicture();
    return true;
}

void CErgEdit::Refresh() {
    m_strShotText = m_Result.GetShotText();
    m_nCaret = int(m_strShotText.size());
    if (m_nCaret > m_Result.GetShotCount()) m_nCaret = 0;
    if (m_bHasFocus) updateCaret();
    update();
    feedShotPicture();
}

int CErgEdit::HitTest(int x, int y) const {
    const int w = m_nCharWidth, h = m_nLineHeight, r0 = rows();
    if (x <= m_nOriginX || w <= 0 || h <= 0) return 0;
    // Half a cell is added so that the click goes to the nearer gap between cells. With w = 12 and
    // h = 20, a click at (30, 25) gives column 32 / 12 = 2 and row 26 / 20 = 1, so caret 12.
    const int c = std::clamp((w / 2 - 4 + x) / w, 0, 10);
    int r = (h / 2 - 9 + y) / h;
    if (r > r0) r = r0 - 1;
    if (r < 0) r = 0;
    return std::min(c + 10 * r, m_Result.GetShotCount());
}

QRect CErgEdit::CaretRect() const {
    // The system's border width is one pixel here.
    return QRect(m_ptCaret, QSize(2, m_nLineHeight));
}

void CErgEdit::updateCaret() {
    const int w = m_nCharWidth, h = m_nLineHeight;
    const QRect old = CaretRect();
    if (m_nCaret <= 0)
        m_ptCaret = QPoint(2, 3);
    else
        m_ptCaret = QPoint(2 + ((m_nCaret - 1) % 10 + 1) * w, 3 + ((m_nCaret - 1) / 10) * h);
    if (m_bHasFocus) {
        // Repainting the old place wipes the caret there.
        update(old);
        showCaretNow();
    }
}

void CErgEdit::showCaretNow() {
    // A moved caret shows at once and blinks from there.
    m_bCaretOn = true;
    m_Blink.start();
    update(CaretRect());
}

void CErgEdit::feedShotPicture() {
    if (!g_pSchussbild) return;
    g_pSchussbild->SetErgebnis(&m_Result);
    g_pSchussbild->SetNames(m_strParticipantName, m_strTeamName);
    const int a = GetActiveShotIndex();
    // The range is the row of ten holding the active shot: caret 14 gives shot 13 and the range
    // from 10.
    g_pSchussbild->SetShotRange(a / 10 * 10, 10, a);
}

void CErgEdit::paintNow() {
    if (isVisible()) repaint();
}

void CErgEdit::drawText(QPainter& p, int x, int y, const QString& text) const {
    // One character per cell of the character width, so that caret, cells and sums line up
    // whatever the font's fractional advances.
    for (int k = 0; k < text.size(); ++k) {
        const ushort c = text.at(k).unicode();
        // Blanks need no drawing on the filled background, and the upper bound keeps the index
        // within the 128 glyphs.
        if (c == ' ' || c > 0x7F) continue;
        QStaticText& glyph = m_Glyphs[c];
        // Empty text marks a glyph not yet laid out. Callers set m_Font on the painter first, so
        // the prepared layout fits.
        if (glyph.text().isEmpty()) {
            glyph.setText(QString(QChar(c)));
            glyph.setTextFormat(Qt::PlainText);
            glyph.prepare(QTransform(), m_Font);
        }
        p.drawStaticText(x + k * m_nCharWidth, y, glyph);
    }
}

void CErgEdit::drawShotText(QPainter& p) {
    p.setFont(m_Font);
    p.setPen(kText);
    m_strShotText = m_Result.GetShotText();
    for (int r = 0; r < rows(); ++r) {
        // Past the end of the text mid() gives less or nothing, and the padding fills the row up
        // to ten.
        QString cells = m_strShotText.mid(10 * r, 10);
        cells = cells.leftJustified(10, QLatin1Char(' '));
        drawText(p, 2, 2 + r * m_nLineHeight, cells);
    }
}

void CErgEdit::drawSums(QPainter& p) {
    p.setFont(m_Font);
    p.setPen(kText);
    const int w = m_nCharWidth, h = m_nLineHeight, r0 = rows();
    // The second bound keeps r within the series array when there are more rows than series.
    for (int r = 0; r < r0 && r < CErgebnis::kSeries; ++r)
        drawText(p, 10 * w + 7, 2 + r * h, QString::asprintf("%3d", m_Result.m_Series[r]));
    // Four digits from column 9 end where three from column 10 do, so the total's units stand
    // under those of the sums.
    drawText(p, 9 * w + 7, 7 + r0 * h, QString::asprintf("%4d", m_Result.m_nTotal));
}

void CErgEdit::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    // The widget is declared opaque, so this fill must cover what no later step paints.
    p.fillRect(rect(), palette().color(QPalette::Window));
    // Sunken edge: shadow and dark shadow above and left, light and highlight below and right.
    const QRect e = m_rcEdge;
    const QColor shadow = palette().color(QPalette::Dark), dark = palette().color(QPalette::Shadow);
    const QColor light = palette().color(QPalette::Button), highlight = palette().color(QPalette::Light);
    auto frame = [&p](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        // The upper and left lines stop one pixel short, leaving the top-right and bottom-left
        // corners to the other colour.
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    frame(e, shadow, highlight);
    frame(e.adjusted(1, 1, -1, -1), dark, light);
    p.fillRect(m_rcGrid, kCellBack);
    drawShotText(p);
    drawSums(p);
    // The caret comes last, or the cell background would cover it.
    if (m_bHasFocus && m_bCaretOn) p.fillRect(CaretRect(), kText);
}

void CErgEdit::focusInEvent(QFocusEvent* event) {
    m_bHasFocus = true;
    // Edits made without focus may have moved m_nCaret but not its pixel position; this catches up
    // and starts the blinking.
    updateCaret();
    QWidget::focusInEvent(event);
}

void CErgEdit::focusOutEvent(QFocusEvent* event) {
    m_bHasFocus = false;
    // Without this the timer would go on toggling the caret in a grid that has lost the focus.
    m_Blink.stop();
    m_bCaretOn = false;
    update(CaretRect());
    QWidget::focusOutEvent(event);
}

void CErgEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !m_rcGrid.contains(pt)) return;
    // Set before the focus, so that focusInEvent already places the caret at the click. The
    // updateCaret below serves a grid that had the focus and gets no such event.
    m_nCaret = HitTest(pt.x(), pt.y());
    setFocus(Qt::MouseFocusReason);
    updateCaret();
    feedShotPicture();
}

void CErgEdit::mouseMoveEvent(QMouseEvent* event) {
    setCursor(m_rcGrid.contains(event->position().toPoint()) ? Qt::IBeamCursor : Qt::ArrowCursor);
}

bool CErgEdit::event(QEvent* event) {
    // The grid's keys are its own, not shortcuts of the windows around it.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* e = static_cast<QKeyEvent*>(event);
        // Combinations with Alt are left to the windows around. Accepting the override makes Qt
        // deliver the key as a normal press instead of firing a shortcut.
        if (!(e->modifiers() & Qt::AltModifier) &&
            (isGridKey(KeyTranslation::VirtualKey(*e)) || KeyTranslation::Character(*e) >= 0)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}
