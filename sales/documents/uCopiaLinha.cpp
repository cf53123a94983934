#include "sales/documents/uCopiaLinha.h"

#include "platform/rtl/Exception.h"

std::vector<const db::TClientField*> CamposDaCopia(db::ClientDataSet& origem, const TFDPersistenceMorv& destino)
{
  std::vector<const db::TClientField*> campos;
  campos.reserve(destino.Colunas().size());
  for (const auto& coluna : destino.Colunas()) campos.push_back(origem.FindField(coluna.Nome));
  return campos;
}

void CopiaLinha(const std::vector<const db::TClientField*>& campos, TFDPersistenceMorv& destino, TNuloNaCopia nulo)
{
  const auto& colunas = destino.Colunas();
  for (size_t i = 0; i < colunas.size(); ++i) {
    const auto& coluna = colunas[i];
    TFieldTypeDomain& d = *coluna.Dominio;
    const db::TClientField* campo = i < campos.size() ? campos[i] : nullptr;
    if (campo == nullptr || campo->IsNull()) {
      if (nulo == TNuloNaCopia::Zero && d.Kind() == TDomainKind::Integer)
        static_cast<TFieldInteger&>(d).SetValue(0);
      else if (nulo == TNuloNaCopia::Zero && d.Kind() == TDomainKind::Currency)
        static_cast<TFieldCurrency&>(d).SetValue(Currency());
      else if (nulo == TNuloNaCopia::Zero && d.Kind() == TDomainKind::String)
        static_cast<TFieldString&>(d).SetValue("");
      else
        d.SetisNull(true);
      continue;
    }
    try {
      if (d.Kind() == TDomainKind::String)
        static_cast<TFieldString&>(d).SetValue(campo->Value().AsString());
      else
        d.SetasVariant(campo->Value());
    } catch (const std::exception& e) {
      throw Exception("Campo " + coluna.Nome + ": " + e.what());
    }
  }
}

void CopiaLinha(db::ClientDataSet& origem, TFDPersistenceMorv& destino, TNuloNaCopia nulo)
{
  CopiaLinha(CamposDaCopia(origem, destino), destino, nulo);
}

void AnulaColunas(std::initializer_list<TFieldTypeDomain*> colunas)
{
  for (TFieldTypeDomain* d : colunas) d->SetisNull(true);
}

void ExigeTransacao(TFDConnectionMorv& conexao, std::string_view rotina)
{
  if (!conexao.FDTransaction().Active())
    throw Exception(std::string(rotina) + ": a gravação do documento exige a transação do chamador iniciada");
}

int InteiroDoCampo(db::ClientDataSet& cds, std::string_view campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

void EscreveNoCampo(db::ClientDataSet& cds, std::string_view campo, const Variant& valor)
{
  db::TClientField* f = cds.FindField(campo);
  if (f == nullptr) return;
  const bool navegando = cds.State() == db::TDataSetState::dsBrowse;
  if (navegando) cds.Edit();
  f->SetValue(valor);
  if (navegando) cds.Post();
}
