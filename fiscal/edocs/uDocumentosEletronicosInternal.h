#pragma once
// The shared state of one build of an NF-e or NFC-e and the helpers its steps use: rows read from the
// database kept by column name, with the number conversions that refuse a null value, and the
// document's conversions of codes into the model's enumerations.

#include "uDocumentosEletronicos.h"

#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/model/NFe.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace geranfe {

// One row of a query, kept after the query moved on. Column names are upper case; `Tabela` names
// the table of the columns for the conversion messages, `Origem` the source of a renamed column
// ("VBC" -> "NF.BASEICMS").
class TLinha {
public:
  TLinha() = default;
  TLinha(const db::Query& q, std::string tabela, const std::map<std::string, std::string>* origem = nullptr);

  bool Existe(const std::string& coluna) const { return m_valores.count(coluna) > 0; }
  // True for a null column and for a column the row does not have.
  bool Nulo(const std::string& coluna) const;
  // The column's text; "" for null. Throws EConvertError naming the column when the row lacks it.
  std::string Texto(const std::string& coluna) const;
  // The column as a number; a null, missing or non-numeric value throws EConvertError naming the
  // table and the column.
  Currency Num(const std::string& coluna) const;
  int Int(const std::string& coluna) const;
  // The column as a date and time; null throws as Num.
  TDateTime Data(const std::string& coluna) const;
  // The column's text converted like the stored reform values: empty or not a number gives 0.
  double Moeda(const std::string& coluna) const;
  // The column's text as an integer; `padrao` when null, empty or not a number.
  int IntDef(const std::string& coluna, int padrao) const;
  // The source of a column for messages ("NF_PRODUTOS.QUANTIDADE").
  std::string NomeCompleto(const std::string& coluna) const;

private:
  const Variant& Valor(const std::string& coluna) const;
  std::string m_tabela;
  std::map<std::string, Variant> m_valores;
  std::map<std::string, std::string> m_origem;
};

// The message of a null numeric column.
std::string MensagemNulo(const std::string& nomeCompleto);

// Everything one build shares between its steps.
struct TBuild {
  TBuild(const TGeraNFeContexto& ctx, db::Transaction& t, int id) : Ctx(ctx), Tr(t), IdNF(id) {}
  const TGeraNFeContexto& Ctx;
  db::Transaction& Tr;
  int IdNF;
  TDateTime Agora;
  TLinha Cab;        // the header row
  TLinha Config;     // the company's settings (CONFIG, EMPRESA, CONFIG_EMISSORELETRONICO)
  TNFe* NFe = nullptr;
  std::string Modelo;  // "55" or "65"
  TDateTime DataLayout;
  bool Reforma = false;
  // Sums kept for the totals.
  Currency SomaVProd, SomaVFrete, SomaVICMSUFDest, SomaVFCPUFDest, SomaVICMSUFRemet, SomaQBCMonoRet;

  // The rows of `sql` whose parameters are given in order (`PARAM`, `IDNF`, ...) as the document id.
  std::vector<TLinha> Linhas(const std::string& sql, const std::string& tabela,
                             const std::vector<std::pair<std::string, Variant>>& params = {}) const;
  // The layout gate: homologation, or now at or after the layout date.
  bool PortaLayout() const;
  bool Modelo55() const { return Modelo == "55"; }
};

// The steps, in the files that hold them.
void PreencheRespTec(TBuild& b);
void PreencheLocais(TBuild& b, bool primeiraPassada);
void PreencheEmitente(TBuild& b);
void PreencheDestinatario(TBuild& b);
void PreencheAutXML(TBuild& b);
void PreenchePagamentos(TBuild& b);
void PreencheItens(TBuild& b);
void PreencheImpostosItem(TBuild& b, const TLinha& item, TDetCollectionItem& det);
void PreencheReformaItem(TBuild& b, const TLinha& item, TDetCollectionItem& det);
void PreencheReformaCabecalho(TBuild& b);
void PreencheAntecipadas(TBuild& b);
void PreencheTotais(TBuild& b);
void PreencheReformaTotais(TBuild& b);
void PreencheTransporte(TBuild& b);
void PreencheCobranca(TBuild& b);
void PreencheInfAdic(TBuild& b);
void PreencheExporta(TBuild& b);

// The instalment number of a duplicate: "00" + a one-character PARCELA, "0" + a two-character one,
// empty for longer ones.
std::string NumeroDuplicata(const std::string& parcela);

// Rounds to two decimals, halves to the even digit.
inline Currency Arred2(Currency v) { return v.RoundTo(2, TRoundingMode::HalfEven); }
// a x b / 100 with four decimals, halves to even.
Currency Percentual(Currency base, Currency taxa);
// The integer of a text (blanks around allowed); `padrao` when it is not a number.
int IntOuPadrao(const std::string& texto, int padrao);
// The integer of a text, throwing EConvertError naming `nome` when it is not a number.
int IntObrigatorio(const std::string& texto, const std::string& nome);

} // namespace geranfe
