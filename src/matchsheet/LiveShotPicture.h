#pragma once

#include <functional>

class CErgebnis;
class QString;
class QWidget;

// The live shot picture (CSchussbild), built in the displays layer. The shot grid feeds it after
// every change: the result it shows, the names of its name panel and the series of ten to draw.
class ILiveShotPicture {
public:
    // A picture that goes is no longer the application's: nobody calls it after this.
    virtual ~ILiveShotPicture();
    // Remembers the result shown (not owned; it stays valid until Close) and hands it to the
    // target drawer. Does not repaint.
    virtual void SetErgebnis(const CErgebnis* result) = 0;
    // The participant's and the team's name for the name panel. Does not repaint.
    virtual void SetNames(const QString& participantName, const QString& teamName) = 0;
    // The shots first .. first + count - 1 with active marked; repaints the whole picture.
    virtual void SetShotRange(int first, int count, int active) = 0;
    // Saves the window position and destroys the window. g_pSchussbild is null when it returns.
    virtual void Close() = 0;
};

// The one live shot picture of the application, null while none is open. The picture clears it
// when its window is destroyed (Close, or the end of the application) and when it is deleted.
extern ILiveShotPicture* g_pSchussbild;

// Creates the live shot picture and its window with parent as owner, and returns it; the score
// button stores it in g_pSchussbild. The displays layer installs it at start; unset, no shot
// picture is opened.
std::function<ILiveShotPicture*(QWidget* parent)>& TheLiveShotPictureFactory();
