#pragma once
// The shared state of one build of an NF-e or NFC-e and the helpers its steps use: rows read from the
// database kept by column name, with the number conversions that refuse a null value, and the
// document's conversions of codes into the model's enumerations.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/model/NFe.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <functional>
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
// A random integer from 0 to `limite` - 1: from `fonte` when given, else the cryptographic source.
int NumeroAleatorio(const std::function<int(int)>& fonte, int limite);
// The integer of a text (blanks around allowed); `padrao` when it is not a number.
int IntOuPadrao(const std::string& texto, int padrao);
// The integer of a text, throwing EConvertError naming `nome` when it is not a number.
int IntObrigatorio(const std::string& texto, const std::string& nome);

} // namespace geranfe

// What the routines around the shared component share.
namespace edocs {

using TParametros = std::vector<std::pair<std::string, Variant>>;

// The rows of `sql` (parameters by name) read on the working connection's main transaction.
std::vector<geranfe::TLinha> Linhas(TDocumentosEletronicos& d, const std::string& sql, const std::string& tabela,
                                    const TParametros& params = {});
// The first of them; throws Exception `semLinha` when there is none.
geranfe::TLinha Linha(TDocumentosEletronicos& d, const std::string& sql, const std::string& tabela,
                      const TParametros& params, const std::string& semLinha);
// Runs `sql` in a transaction of its own on the working connection, committed; the rows it touched.
int64_t Grava(TDocumentosEletronicos& d, const std::string& sql, const TParametros& params);

// True when the routines may show a message: a message routine exists and the module is not the
// document communicator.
bool PodeMostrar(const TDocumentosEletronicos& d) noexcept;
// Shows a message when PodeMostrar; never throws.
void Mostra(TDocumentosEletronicos& d, eMSG tipo, const std::string& texto, const std::string& titulo,
            const std::string& detalhes = {}) noexcept;
// Closes the wait notices; never throws.
void FechaEspera(TDocumentosEletronicos& d) noexcept;
// Waits `ms` milliseconds through the context's wait.
void Espera(TDocumentosEletronicos& d, int ms);
TDateTime Agora(const TDocumentosEletronicos& d);

// The company a routine works for: `empresa`, or the connection's current one for 0.
int EmpresaDe(const TDocumentosEletronicos& d, int empresa) noexcept;
// The company's CNPJ and the IBGE code of its state, for the distribution service and the events.
struct TEmpresaDistribuicao {
  std::string CNPJ;  // digits only
  int cUF = 0;
};
TEmpresaDistribuicao EmpresaDistribuicao(TDocumentosEletronicos& d);

// Sets the component's CSC pair from document model `idModelo` (the CSC decrypted; an empty value
// leaves the component's).
void AplicaCSC(TDocumentosEletronicos& d, int idModelo);
// The XML file of a document key in the component's invoice folder for its date and model ("55",
// else NFC-e).
std::string ArquivoNFe(TDocumentosEletronicos& d, TDateTime emissao, const std::string& modelo,
                       const std::string& chave);
// The template `nome` (a model's ARQ_RELATORIO or a standard name) as a file: the customer's own
// folder, then the reports folder, then the one beside the program. Throws report::EReportNotFound.
std::string Template(TDocumentosEletronicos& d, const std::string& nome);

} // namespace edocs
