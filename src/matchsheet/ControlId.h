#pragma once

class QWidget;

// The id of a control, as the sheet's commands and notifications name it (0xFFFF: no id).
void SetDlgCtrlID(QWidget* w, int id);
int GetDlgCtrlID(const QWidget* w);
