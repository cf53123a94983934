#pragma once
// The tax relations register's rules (TfrmRelacaoTributos, "Cadastro de Relação de Tributos") on the
// register pattern: each relation translates a supplier's ICMS, IPI and PIS/COFINS codes into the
// codes the company books on entry, built by picking from the published code lists instead of typing
// them. A relation is only ever added or deleted; each origin code of each tax has one relation.

#include "registers/uCadastroLogic.h"

#include <string>
#include <vector>

// The code lists the register offers; each item's text starts with its code.
struct TListasTributos {
  static const std::vector<std::string>& CSTICMS();        // 11 items, "00 Tributada integralmente"
  static const std::vector<std::string>& CSOSN();          // 10 items, "101 Tributada pelo Simples ..."
  static const std::vector<std::string>& Origens();        // 7 items, origins 0, 1, 2, 4, 5, 6, 7
  static const std::vector<std::string>& IPISaida();       // 7 exit codes, "50 - Saída Tributada"
  static const std::vector<std::string>& IPIEntrada();     // 7 entry codes
  static const std::vector<std::string>& PISCofinsSaida(); // 10 codes of the supplier's side
  static const std::vector<std::string>& PISCofinsEntrada(); // 23 entry codes
};

class TfrmRelacaoTributosLogic : public TfrmCadastroLogic {
public:
  // The ICMS codification of one side: CST or CSOSN, and the items chosen (-1 none).
  struct TLadoICMS {
    bool CST = true;
    int IndiceCST = -1;
    int IndiceCSOSN = -1;
    int IndiceOrigem = -1;
  };
  // The panels the three boxes "ICMS", "IPI" and "PIS/COFINS" bring to front.
  enum class TAba { ICMS, IPI, PISCOFINS };

  // As TfrmCadastroLogic, on table TRIBUTACAO_RELACAO; no rights check (adding, deleting and the
  // prints are always offered, altering never).
  TfrmRelacaoTributosLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                           int empresa);

  TLadoICMS ICMSOrigem;
  TLadoICMS ICMSEntrada;
  int IndiceIPIOrigem = -1;
  int IndiceIPIEntrada = -1;
  int IndicePISOrigem = -1;
  int IndicePISEntrada = -1;
  TAba Aba = TAba::ICMS;

  void AbreTela() override;
  // The register panel with every list unselected, "CST" ticked on both sides and the ICMS panel in
  // front.
  void Avanca() override;

  // The box `aba` ticked (unticking does nothing): the other two unticked, its panel in front.
  void MarcaAba(TAba aba);
  // A click on a side's "CST" box (`cst` true) or "CSOSN" box (false) now `marcado`: the two are
  // always opposite; the side's ICMS code is rebuilt.
  void MarcaCodificacao(bool origem, bool cst, bool marcado);
  // The item chosen in a side's CST, CSOSN or origin list: the side's ICMS code rebuilt.
  void EscolheCST(bool origem, int indice);
  void EscolheCSOSN(bool origem, int indice);
  void EscolheOrigem(bool origem, int indice);
  // The item chosen in the IPI or PIS/COFINS lists of a side: its codes rebuilt.
  void EscolheIPI(bool origem, int indice);
  void EscolhePISCofins(bool origem, int indice);

  // The code builders: the side's generated codes written into the row.
  void PegaOrigemICMSOrigem();
  void PegaOrigemICMSEntrada();
  void PegaCSTIPIOrigem();
  void PegaCSTIPIEntrada();
  void PegaPISCofinsOrigem();
  void PegaPISCofinsEntrada();

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  std::optional<TFalhaValidacao> Checa() override;

private:
  void PegaICMS(TLadoICMS& lado, const char* campo);
  // Writes `codigo` into `campo` ("" as null).
  void Escreve(const char* campo, const std::string& codigo);
};
