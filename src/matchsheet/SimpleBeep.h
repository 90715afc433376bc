#pragma once

// The platform's simple beep for typed input a control refuses.
void SimpleBeep();

// Test hook: beeps given since the process started.
int SimpleBeepCount();
