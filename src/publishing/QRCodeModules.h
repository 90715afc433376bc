#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

// A QR code's module matrix: width x width bytes row by row, bit 0 set for a dark module.
struct QRCodeModules {
    int width = 0;
    std::vector<unsigned char> data;
};

// The QR code of a text in the smallest version that holds it, error correction level H, 8-bit
// mode, case-sensitive (the text as UTF-8). Null when it cannot be made; why then says why, for
// the operator (libqrencode cannot be loaded, the text is too long).
std::unique_ptr<QRCodeModules> EncodeQRCode(const QString& text, QString* why = nullptr);

// Why libqrencode, which the program opens for its first QR code, cannot be used; empty while it can.
QString QRCodeLibraryError();

// Paints the modules to fill area exactly, without a quiet zone: module (r, c) covers
// left + c * W / w .. left + (c + 1) * W / w (right and bottom edges excluded), and the same down,
// so module sizes differ by one pixel at most.
void PaintQRCode(QPainter& painter, const QRect& area, const QRCodeModules& code);
