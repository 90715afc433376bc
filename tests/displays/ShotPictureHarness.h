#pragma once

// Helpers of the live shot picture tests: results with measured shots, and the picture drawn into the
// recording device context at a given size.

#include "competition/CErgebnis.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CSchussbild.h"
#include "platform/RecordingDeviceContext.h"
#include "fixtures/ShotBuilders.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <vector>

namespace shotpicture {

inline CSchuss Measured(int value, int x, int y, int type = 0) {
    return fixtures::MeasuredShot(value, x, y, 1000, type);
}

inline CSchuss Manual(int value) {
    return fixtures::HandShot(value);
}

// n shots of 9.0 .. 10.9 spread round the centre, recomputed.
inline CErgebnis ResultOf(int n) {
    CErgebnis r;
    r.SetShotCount(n);
    for (int i = 0; i < n; ++i) {
        const int dx = ((i * 37) % 11 - 5) * 60;
        const int dy = ((i * 53) % 9 - 4) * 70;
        r.m_Shots[i] = Measured(90 + (i * 7) % 20, dx, dy);
    }
    r.Recompute();
    return r;
}

inline void AllPanels(bool on = true) {
    ShotPictureSettings& s = TheShotPictureSettings;
    s.Name = s.Serie10 = s.Ergebnis = s.Position = s.Zehntel = on ? 1 : 0;
    s.Schuss = 0;
    s.SelectColourSet(0);
}

// Texts drawn, as (text, op) for look-ups.
inline std::vector<DcOp> TextsEqual(const RecordingDeviceContext& dc, const QString& text) {
    std::vector<DcOp> out;
    for (const DcOp& op : dc.OpsOf(DcOp::Text))
        if (op.text == text) out.push_back(op);
    return out;
}

// Where the pictures of the look tests go when QUOR_KEEP_PICTURES names a folder.
inline void KeepPicture(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("QUOR_KEEP_PICTURES");
    if (!dir.isEmpty()) image.save(QDir(dir).filePath(name));
}

} // namespace shotpicture
