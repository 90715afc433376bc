#pragma once

#include "competition/CompetitionOptions.h"

#include <QDialog>
#include <memory>

class DialogLayout;

// The competition options (template 130): the match settings of the competition and the print and
// display options of its document. The command presets the fields, runs the dialog and takes the
// fields back on OK.
class COptions : public QDialog, public CompetitionOptions {
    Q_OBJECT
public:
    enum : int { IDD = 130 };
    explicit COptions(QWidget* parent = nullptr);
    ~COptions() override;

    // Shows the dialog modally: IDOK or IDCANCEL.
    int DoModal();

    // The fields into the controls (false) or the controls into the fields with their checks
    // (true); false when a check failed.
    bool UpdateData(bool saveAndValidate);
    bool DoDataExchange(bool saveAndValidate);
    // The controls from the fields, and the selections of the two print-scale lists.
    void OnInitDialog();
    // The checks, then the shot count's multiple of ten; closes with OK only when all pass.
    void OnOK();

    // Runs the dialog for the competition options command (installed in TheDocumentWindows()).
    static int Run(CompetitionOptions& options);

protected:
    void accept() override { OnOK(); }
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<DialogLayout> m_layout;
    bool m_bInitialized = false;
};
