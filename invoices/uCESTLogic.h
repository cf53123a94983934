#pragma once
// The CEST chooser's rules (TfrmCEST) without a screen: the candidate rows of one NCM stand in the
// caller's dataset, nothing in them can be changed, and the row the user leaves selected is the
// choice.

#include <string>

namespace db {
class ClientDataSet;
} // namespace db

class TfrmCESTLogic {
public:
  // Over `candidatos` (rows with at least the column CEST), which must outlive the chooser.
  explicit TfrmCESTLogic(db::ClientDataSet& candidatos) noexcept;

  db::ClientDataSet& Candidatos() const noexcept { return m_candidatos; }
  // The user chose visible row `linha` (1-based; Enter or a double click on it): it becomes the
  // candidates' current row. A row outside the list leaves the current one. Returns the CEST chosen.
  std::string Escolhe(int linha);
  // The CEST of the current row ("" with no row).
  std::string CEST() const;

private:
  db::ClientDataSet& m_candidatos;
};
