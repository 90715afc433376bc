#pragma once

// Installs the windows of the displays layer where the earlier layers reach them: the live shot
// picture's factory, the shot-picture options of the competition document, and context help.
void InstallDisplays();
