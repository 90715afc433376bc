#pragma once

// What the competition document calls on its match sheet. The match sheet (a widget, in a layer
// above) implements it beside its view base; tests use a small stand-in. The document finds the
// interface on each of its views by dynamic_cast.
class ICompetitionView {
public:
    virtual ~ICompetitionView() = default;

    // The sheet's unsaved edits (header fields, names, numbers) into the record.
    virtual void SheetToData() = 0;
    // Called with true before the record is compared with the snapshot; then the same as SheetToData.
    virtual void ExchangeSheetData(bool save) = 0;
    // The result columns, duel wins and team points from the record.
    virtual void RefreshResults() = 0;
    // Duel wins and team points from the record's results.
    virtual void UpdateTeamScore() = 0;
    // The rows made again after the record's match settings changed (team size, shots, team totals).
    virtual void BuildSheet() = 0;
    // After the record was read from a file: the header fields from the record, the rows rebuilt.
    // (The document itself reads and writes the record, once, whatever views it has.)
    virtual void OnRecordLoaded() = 0;
};
