#pragma once
// Small helpers the payment dialog's units share: fields of a dataset's current row read with a
// default, written only where the dataset has the column, and amounts as the dialog shows them.

#include "core/routines/uConversoes.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace fechapdv {

inline bool Editando(const db::ClientDataSet& cds) {
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

// Writes `v` into column `nome` of the current row when the dataset has it (the row is put in edit
// mode first).
inline void Poe(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  db::TClientField* f = cds.FindField(nome);
  if (!f) return;
  if (!Editando(cds)) cds.Edit();
  f->SetValue(v);
}

// The column of the current row; null when there is no current row (a row being inserted counts).
inline const db::TClientField* Campo(db::ClientDataSet& cds, const char* nome) {
  return cds.Active() && (Editando(cds) || !cds.IsEmpty()) ? cds.FindField(nome) : nullptr;
}

inline Currency Valor(db::ClientDataSet& cds, const char* nome) {
  const db::TClientField* f = Campo(cds, nome);
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

inline int Inteiro(db::ClientDataSet& cds, const char* nome, int padrao = 0) {
  const db::TClientField* f = Campo(cds, nome);
  return !f || f->IsNull() ? padrao : f->AsInteger();
}

inline std::string Texto(db::ClientDataSet& cds, const char* nome) {
  const db::TClientField* f = Campo(cds, nome);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

// An amount as the dialog shows it ("1.234,56").
inline std::string Fmt(Currency c) { return FormatCurr("#,##0.00", c); }
// An amount rounded to centavos, halves to the even centavo.
inline Currency R2(Currency c) { return c.RoundTo(2, TRoundingMode::HalfEven); }
// The amount a typed text holds (thousands dots ignored); 0 when it is not a number.
inline Currency Moeda(const std::string& texto) { return TextoParaMoeda(texto); }

}  // namespace fechapdv
