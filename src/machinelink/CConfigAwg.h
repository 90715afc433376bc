#pragma once

#include <QDialog>
#include <memory>

class CComPortList;
class DialogLayout;
class QCheckBox;

// The scoring machine's settings: its port, the rotation of received shots and the protocol.
class CConfigAwg : public QDialog {
    Q_OBJECT
public:
    explicit CConfigAwg(QWidget* parent = nullptr);
    ~CConfigAwg() override;

    // Members into the controls (save false) or back (save true).
    void DoDataExchange(bool save);
    bool OnInitDialog();
    // Takes the chosen port into m_nPortIndex; runs whenever the dialog ends.
    void DestroyWindow();

    // Runs modally: IDOK or IDCANCEL.
    int DoModal();

    void done(int r) override;

    int m_nPortIndex = -1; // port number - 1, -1 for no machine
    int m_bRotScheibe = 0;
    int m_bRikaAwg = 0;
    CComPortList* m_PortList = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<DialogLayout> m_layout;
    QCheckBox* m_pRot = nullptr;
    QCheckBox* m_pRika = nullptr;
    bool m_bInitialized = false;
    bool m_bDestroyed = false;
};

// The document's scoring-machine command: the dialog preset from theComm; OK stores the flags and
// reopens the link on the chosen port.
void ConfigureScoringMachine(QWidget* parent = nullptr);
// Makes the command above the document's (TheDocumentWindows()).
void InstallScoringMachineDialog();
