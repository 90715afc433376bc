/*
 * Encodes a text into a matrix of dark and light modules with libqrencode, and paints such a
 * matrix into a rectangle. The encoder copies the library's result into memory of its own and
 * frees the original, so painting works from the copy alone, at whatever size is asked.
 */
#include "publishing/QRCodeModules.h"

#include "resources/StringTable.h"

#include <QPainter>
#include <cerrno>
#include <qrencode.h>

std::unique_ptr<QRCodeModules> EncodeQRCode(const QString& text, QString* why) {
    if (why) why->clear();
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    QRcode* qr = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
    if (!qr) {
        // Taken before any other call can overwrite errno; the choice of message below depends on
        // it.
        const int error = errno;
        if (why) {
            *why = QRCodeLibraryError();
            if (why->isEmpty()) *why = LoadResString(error == ERANGE ? IDS_QR_TOO_LONG : IDS_QR_NOT_MADE);
        }
        return nullptr;
    }
    auto code = std::make_unique<QRCodeModules>();
    code->width = qr->width;
    code->data.assign(qr->data, qr->data + size_t(qr->width) * size_t(qr->width));
    QRcode_free(qr);
    return code;
}

void PaintQRCode(QPainter& painter, const QRect& area, const QRCodeModules& code) {
    const unsigned w = unsigned(code.width);
    if (w == 0 || code.data.size() < size_t(w) * w) return;
    const unsigned W = unsigned(qMax(0, area.width())), H = unsigned(qMax(0, area.height()));
    const int L = area.left(), T = area.top();
    for (unsigned r = 0; r < w; ++r) {
        // Multiplying before dividing leaves no gaps: 21 modules on 100 pixels give rows 0..4,
        // 4..9 and finally 95..100.
        const int top = T + int(r * H / w), bottom = T + int((r + 1) * H / w);
        for (unsigned c = 0; c < w; ++c) {
            const int left = L + int(c * W / w), right = L + int((c + 1) * W / w);
            const bool dark = code.data[r * w + c] & 1;
            painter.fillRect(QRect(left, top, right - left, bottom - top), dark ? Qt::black : Qt::white);
        }
    }
}
