#include "matchsheet/LiveShotPicture.h"

ILiveShotPicture* g_pSchussbild = nullptr;

std::function<ILiveShotPicture*(QWidget* parent)>& TheLiveShotPictureFactory()
{
    static std::function<ILiveShotPicture*(QWidget* parent)> factory;
    return factory;
}
