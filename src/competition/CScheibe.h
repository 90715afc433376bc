#pragma once

// Draws a target of one of the seven types with its rings and ring numbers, the shots of a result,
// the active shot and the mean-point cross, into any device context, in the screen or the print
// colours of TheShotPictureSettings. Draw the target first (DrawTarget also sets the pen width), then
// the shots and the mean point.
//
// Lengths are in 1/100 mm with y up; device coordinates in pixels with y down.

#include "platform/DeviceContext.h"

#include <cstdint>

class CErgebnis;
class CSchuss;
class ShotPictureSettings;

class CScheibe {
public:
    CScheibe();
    virtual ~CScheibe();
    CScheibe(const CScheibe&) = delete;
    CScheibe& operator=(const CScheibe&) = delete;

    // Table lookups for the current type; a ring outside 1..10 has radius 0.
    int GetRingRadius(int r) const;
    int GetInnerTenRadius() const;
    int GetBlackRadius() const;
    int GetCalibre() const;

    // A type of 7 or more (or below 0) becomes 0.
    void SetType(int t);
    int GetType() const { return m_nType; }
    // fill 0 draws screen shots in the fixed colour 0x8080FF; screen 0 takes the print colours.
    void SetDC(DeviceContext* dc, int fill, int screen);
    void SetErgebnis(const CErgebnis* result) { m_pErgebnis = result; }
    // The settings it draws with (a copy, for a drawing on a worker thread); null: TheShotPictureSettings.
    void SetSettings(const ShotPictureSettings* settings) { m_pSettings = settings; }
    // The drawing rectangle and the shown radius (0: from BisRing, else ring 1). SetType and SetDC first.
    void SetRect(int left, int top, int right, int bottom, int radius);
    void SetRect(const DcRect& r, int radius) { SetRect(r.left, r.top, r.right, r.bottom, radius); }
    // The shown radius for the current mode; the printed page passes the largest deviation of its shots.
    void GetAutoRadius(int maxDeviation);

    int ToPixels(int length) const;
    int ClampX(int x) const;
    int ClampY(int y) const;

    void DrawCircle(int x, int y, int r);
    void DrawShot(const CSchuss& shot);
    // Shots first .. first + count - 1 (at most up to 139), then the active one on top (active < 0: none).
    void DrawShots(int first, int count, int active);
    // The cross at the mean of the measured shots of this type among first .. first + count - 1.
    void DrawMeanPoint(int first, int count);
    // Ring r's number four times in the middle of its band (rings 1..8, when the band is wide enough).
    void DrawRingNumber(int r);
    void DrawTarget();

    int GetPenWidth() const { return m_nPenWidth; }
    // The pen width DrawTarget takes for the current size, for shots drawn over a target that was
    // drawn by another CScheibe (a layer).
    void TakeTargetPenWidth() { m_nPenWidth = m_nSize / 200 > 1 ? m_nSize / 200 : 1; }
    int GetShownRadius() const { return m_nShownRadius; }
    void SetShownRadius(int radius) { m_nShownRadius = radius; }
    int GetSize() const { return m_nSize; }
    int GetCenterX() const { return m_nCenterX; }
    int GetCenterY() const { return m_nCenterY; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetCharWidth() const { return m_nCharWidth; }
    DcRect GetRect() const { return m_Rect; }
    bool IsScreenMode() const { return m_nScreen != 0; }

private:
    const ColorRef* colours() const;
    const ShotPictureSettings& settings() const;

    std::int32_t m_nPenWidth = 1;
    std::int32_t m_nScreen = 1;
    std::int32_t m_nBoundLeft = 0;
    std::int32_t m_nBoundRight = 0;
    std::int32_t m_nBoundTop = 0;
    std::int32_t m_nBoundBottom = 0;
    std::int32_t m_nShownRadius = 2275;
    const CErgebnis* m_pErgebnis = nullptr;
    const ShotPictureSettings* m_pSettings = nullptr;
    Font m_RingFont;
    bool m_bRingFont = false;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nCenterX = 0;
    std::int32_t m_nCenterY = 0;
    std::int32_t m_nSize = 0;
    std::int32_t m_nLineHeight = 0;
    std::int32_t m_nCharWidth = 0;
    std::int32_t m_nFill = 0;
    DeviceContext* m_pDC = nullptr;
    DcRect m_Rect;
    std::int32_t m_nType = 0;
};
