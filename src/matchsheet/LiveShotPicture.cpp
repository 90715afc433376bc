/*
 * Keeps the shared picture pointer, which a dying picture clears only if it is the one named, and
 * the factory.
 */
#include "matchsheet/LiveShotPicture.h"

ILiveShotPicture* g_pSchussbild = nullptr;

ILiveShotPicture::~ILiveShotPicture() {
    if (g_pSchussbild == this) g_pSchussbild = nullptr;
}

std::function<ILiveShotPicture*(QWidget* parent)>& TheLiveShotPictureFactory()
{
    static std::function<ILiveShotPicture*(QWidget* parent)> factory;
    return factory;
}
