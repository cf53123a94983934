#pragma once
// What the builder's tests stand on: a database with the program's schema holding a company of the
// test certificate in São Paulo, its settings, people (the unidentified consumer, a company of
// Paraná, a foreign buyer, a carrier, a seller), products, payment operations and the two models;
// documents written into it from a few columns, with the totals of the header summed from the items
// unless a test gives them; and the component configured as the electronic-document routine would,
// with the test certificate, the published schemas and the NFC-e addresses.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "core/tests/uDocumentosTestSupport.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace geranfe_test {

using Colunas = std::map<std::string, std::string>;  // column -> SQL literal

// Configures the shared component the way the electronic-document routine does for the model.
class TConfiguraTeste : public IConfiguraNFe {
public:
  explicit TConfiguraTeste(std::string pasta) : m_pasta(std::move(pasta)) {}
  void ConfiguraNFe(int, const std::string& modelo, int, std::string&, TDEDiVAz* nfe, int, bool) override
  {
    ++Chamadas;
    Modelos.push_back(modelo);
    TDEDiVAz& alvo = nfe ? *nfe : *Alvo;
    nfe_teste::ConfigurarComponente(alvo, m_pasta);
    alvo.ConfiguracoesNFe().Geral.SetModeloDF(modelo == "65" ? TdfeModeloDF::moNFCe : TdfeModeloDF::moNFe);
  }
  TDEDiVAz* Alvo = nullptr;  // the program's shared component
  int Chamadas = 0;
  std::vector<std::string> Modelos;

private:
  std::string m_pasta;
};

// Notes every message instead of showing it.
class TMensagensAnotadas : public IMensagem {
public:
  int MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string& titulo,
                     const std::string& detalhes) override
  {
    Tipos.push_back(tipo);
    Textos.push_back(mensagem + " | " + titulo + " | " + detalhes);
    return 0;
  }
  void GravaLog(const std::string&, const std::string&, const std::string&) override {}
  std::vector<eMSG> Tipos;
  std::vector<std::string> Textos;
};

// The built document of key `chave` loaded from its file in the component's saving folder, signed
// as the transmit routine signs it (the component set to the document's own environment) and
// checked: the schema failures, the rule failures and xmllint's verdict on the signed copy (written
// to `pasta`), as text, empty when all pass. The loaded document stays in the component.
inline std::string VerificaDocumento(TDEDiVAz& nfe, const std::string& chave, const std::string& pasta)
{
  const std::string arquivo = IncludeTrailingPathDelimiter(nfe.Configuracoes.Arquivos.PathSalvar()) + chave +
                              "-nfe.xml";
  if (!FileExists(arquivo)) return "sem arquivo " + arquivo;
  nfe.NotasFiscais.Clear();
  nfe.NotasFiscais.LoadFromFile(arquivo);
  NotaFiscal& n = nfe.NotasFiscais[0];
  nfe.Configuracoes.WebServices.Ambiente = n.NFe.Ide.tpAmb;
  std::string falhas;
  try {
    n.Assinar();
    n.Validar();
  } catch (const std::exception& e) {
    falhas += std::string("schema: ") + e.what() + "\n";
  }
  if (!n.ValidarRegrasdeNegocios()) falhas += "regras: " + n.ErroRegrasdeNegocios + "\n";
  const std::string assinado = pasta + "/" + chave + "-assinado.xml";
  std::ofstream(assinado, std::ios::binary) << n.XMLAssinado();
  int status = -1;
  const std::string saida = quelvar::testing::Run("xmllint --nonet --noout --schema " +
                                                      quelvar::testing::Quote(nfe_teste::CaminhoSchemaNFe()) + " " +
                                                      quelvar::testing::Quote(assinado) + " 2>&1",
                                                  &status);
  if (status != 0) falhas += "xmllint: " + saida;
  return falhas;
}

inline constexpr int kConsumidor = 1, kEmpresaPR = 2, kEstrangeiro = 3, kTransportador = 4, kVendedor = 5,
                     kEmpresaSP = 6;
inline constexpr int kOpDinheiro = 1, kOpCredito = 2, kOpDebito = 3, kOpPix = 4, kOpPrazo = 5, kOpOutro = 6,
                     kOpSemPagamento = 7, kOpTransferencia = 8;
inline constexpr int kModelo55 = 1, kModelo65 = 2;

// The base every document test starts from, and the writing of documents into it.
class TBaseNFe {
public:
  explicit TBaseNFe(db::Connection& c) : m_c(c) { Cria(); }

  void Exec(const std::string& sql) { documentos_test::Exec(m_c, sql); }
  std::string Scalar(const std::string& sql) { return documentos_test::Scalar(m_c, sql); }

  // A document `id` with the header columns `nf` over the defaults (an NFC-e cash sale to the
  // consumer) and its `itens`, `pagamentos` (NF_OPERACOES columns) and `faturas` (NF_FATURA).
  void Documento(int id, Colunas nf, const std::vector<Colunas>& itens, const std::vector<Colunas>& pagamentos,
                 const std::vector<Colunas>& faturas = {})
  {
    Currency soma[9];
    const char* colunas[9] = {"VALORTOTAL", "BASEICMS",  "VALORICMS",  "BASEICMSST",      "VALORICMSST",
                              "VALORIPI",   "VALORPIS",  "VALORCOFINS", "VALORIMPOSTOIMPORTACAO"};
    int ordem = 0;
    for (Colunas item : itens) {
      Colunas linha = ItemPadrao();
      Colunas produto = {{"CODIGOPRODUTO", "'" + std::to_string(id * 100 + ordem) + "'"},
                         {"DESCRICAO", "'ARROZ TIPO 1 5KG'"}, {"USERCADASTRO", "1"}, {"CLONE", "0"}, {"NCM", "1"},
                         {"CEST", "''"}, {"TIPOPRODUTO", "'00'"}, {"CODIGOBARRAS", "'7891000315507'"}};
      for (auto& [k, v] : item) (kColunasProduto.count(k) ? produto : linha)[k] = v;
      if (!item.count("CODIGOPRODUTO")) {
        produto["CODIGO"] = std::to_string(id * 100 + ordem);
        Insere("PRODUTOS", produto);
        linha["CODIGOPRODUTO"] = produto["CODIGO"];
      }
      linha["CODIGO"] = std::to_string(id * 100 + ordem);
      linha["IDNF"] = std::to_string(id);
      linha["IDORDEM"] = std::to_string(++ordem);
      for (int i = 0; i < 9; ++i) soma[i] += Currency::Parse(linha[colunas[i]]);
      Insere("NF_PRODUTOS", linha);
    }
    Colunas cab = CabecalhoPadrao();
    cab["CODIGO"] = std::to_string(id);
    cab["DOCUMENTO"] = std::to_string(id + 1000);
    cab["VALORPRODUTO"] = soma[0].ToString();
    cab["BASEICMS"] = soma[1].ToString();
    cab["VALORICMS"] = soma[2].ToString();
    cab["BASEICMSST"] = soma[3].ToString();
    cab["VALORICMSST"] = soma[4].ToString();
    cab["VALORIPI"] = soma[5].ToString();
    cab["VALORPIS"] = soma[6].ToString();
    cab["VALORCOFINS"] = soma[7].ToString();
    cab["VALORTOTAL"] = (soma[0] + soma[4] + soma[5] + soma[8]).ToString();
    for (auto& [k, v] : nf) cab[k] = v;
    Insere("NF", cab);
    int n = 0;
    for (Colunas p : pagamentos) {
      p["ID"] = std::to_string(id * 100 + n++);
      p["IDNF"] = std::to_string(id);
      if (!p.count("VALORTOTAL")) p["VALORTOTAL"] = cab["VALORTOTAL"];
      Insere("NF_OPERACOES", p);
    }
    n = 0;
    for (Colunas f : faturas) {
      f["CODIGO"] = std::to_string(id * 100 + n++);
      f["IDNF"] = std::to_string(id);
      Insere("NF_FATURA", f);
    }
  }

  void Insere(const std::string& tabela, const Colunas& valores)
  {
    std::string nomes, literais;
    for (const auto& [k, v] : valores) {
      nomes += (nomes.empty() ? "" : ", ") + k;
      literais += (literais.empty() ? "" : ", ") + v;
    }
    Exec("INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + literais + ")");
  }

  // The columns of the NF row of `id`, for comparing before and after.
  std::string EstadoNF(int id)
  {
    return Scalar("SELECT COALESCE(STATUS, '-') || '|' || COALESCE(CHAVENFE, '-') || '|' || "
                  "COALESCE(CHAVEORIGINAL, '-') || '|' || COALESCE(CHAVECONTINGENCIA, '-') || '|' || "
                  "COALESCE(CAST(DATAHORANFEORIGINAL AS VARCHAR(30)), '-') || '|' || "
                  "COALESCE(CHAR_LENGTH(XML), 0) FROM NF WHERE CODIGO = " + std::to_string(id));
  }

  // Columns of an item that live in the product: a test giving them gets a product of its own
  // (code = the item's code, NCM 1 unless given) for that item.
  inline static const std::set<std::string> kColunasProduto = {
      "BASESTRETIDO", "ALIQUOTASTRETIRDO", "VALORICMSSUBISTITUTO", "VALORICMSSTRETIDO", "CODIGOSERVICO",
      "CODIGOGERENCIAL", "LUBRIFICANTE", "CODIGOANP", "TIPOPRODUTO", "CODIGOBARRAS", "NCM"};

private:
  static Colunas CabecalhoPadrao()
  {
    return {{"EMPRESA", "1"}, {"OPERACAO", std::to_string(kOpDinheiro)}, {"IDPESSOAS", std::to_string(kConsumidor)},
            {"IDMODELO", std::to_string(kModelo65)}, {"MODELO", "'65'"}, {"SERIE", "1"},
            {"DATAEMISSAO", "CURRENT_TIMESTAMP"}, {"DATAENTRADA", "CURRENT_TIMESTAMP"},
            {"HORASAIDA", "DATEADD(-3 MINUTE TO CURRENT_TIMESTAMP)"}, {"HORA", "CURRENT_TIMESTAMP"},
            {"TIPO", "'SP'"}, {"EMISSAO", "0"}, {"AMBIENTE", "0"}, {"RETIRADA", "1"}, {"STATUS", "''"},
            {"FINALIDADE", "1"}, {"VALORFRETE", "0"}, {"VALORFRETE_SOMADO", "0"}, {"VALORACRESCIMO", "0"},
            {"VALORDESCONTO", "0"}, {"VALOROUTROS", "0"}, {"OBSERVACAO", "'VENDA DE TESTE'"},
            {"TIPOCARTEIRA", "''"}, {"IMPOSTOSTOTAIS", "0"}, {"VALORISS", "0"}, {"BASEISS", "0"},
            {"VALOROUTROS_SOMADO", "0"}, {"INTERESTADUAL", "0"}, {"COUVERT", "0"}, {"TIPOFRETE", "3"},
            {"SENHA", "''"}};
  }
  static Colunas ItemPadrao()
  {
    Colunas c = {{"DESCRICAO", "'ARROZ TIPO 1 5KG'"}, {"CFOP", "'5102'"},
                 {"UNIDADE", "'UN'"}, {"QUANTIDADE", "1"}, {"VALORUNITARIO", "50"}, {"VALORTOTAL", "50"},
                 {"CSTICMS", "'00'"}, {"ORIGEM_CST", "'0'"}, {"TIPOBCICMS", "3"}, {"TIPOBCICMSST", "4"},
                 {"BASEICMS", "50"}, {"ALIQUOTAICMS", "18"}, {"VALORICMS", "9"}, {"CSTIPI", "'99'"},
                 {"CSTPIS", "'01'"}, {"BASEPIS", "50"}, {"ALIQUOTAPIS", "1.65"}, {"VALORPIS", "0.83"},
                 {"CSTCOFINS", "'01'"}, {"BASECOFINS", "50"}, {"ALIQUOTACOFINS", "7.6"}, {"VALORCOFINS", "3.8"}};
    for (const char* z : {"REDUCAOICMS", "CORINGAICMSST", "BASEICMSST", "ALIQUOTAICMSST", "VALORICMSST",
                          "BASEUFDESTINO", "ALIQUOTAFUNDOPROBREZA", "ALIQUOTAUFDESTINO", "BASEIPI", "ALIQUOTAIPI",
                          "VALORIPI", "BASEIMPORTACAO", "VALORADUANEIRO", "VALORIMPOSTOIMPORTACAO", "VALORIOF",
                          "BASEISS", "ALIQUOTAISS", "VALORISS", "IMPESTIMADO_NAC", "IMPESTIMADO_IMP",
                          "IMPESTIMADO_EST", "IMPESTIMADO_MUN", "QUANTIDADETRIBUTAVEL"})
      c[z] = "0";
    return c;
  }

  void Cria()
  {
    Exec("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (35, 'SP', 'SAO PAULO', '35', '35')");
    Exec("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (41, 'PR', 'PARANA', '41', '41')");
    Exec("INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (1, 'SAO PAULO', '01001000', 'SP', "
         "'3550308', 1)");
    Exec("INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (2, 'CURITIBA', '80000000', 'PR', "
         "'4106902', 1)");
    Exec("INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (3, 'NEW YORK', '00000000', 'EX', "
         "'2496', 1)");
    Exec(std::string("INSERT INTO EMPRESA (CODIGO, CNPJ, RAZAOSOCIAL, FANTASIA, INSCRICAOESTADUAL, ENDERECO, "
                     "NUMERORUA, BAIRRO, CIDADE, CEP, FONE, TIPOAPURACAOLUCRO, CREDITOICMS, ES_SITUACAOPJ, "
                     "ES_SITUACAOPF, EMAIL_SERVIDORMORVANEX, ALIQUOTASIMPLES, INDUSTRIA, FISCAL_VIGENCIA) VALUES "
                     "(1, '") +
         quelvar::testing::TTestPki::kCompanyCnpj +
         "', 'MERCADO TESTE LTDA', 'MERCADO TESTE', '110042490114', 'RUA DAS FLORES', '100', 'CENTRO', 1, "
         "'01001-000', '1133334444', 1, 'N', 1, 1, 0, 2.5, 0, '2099-01-01')");
    Exec("INSERT INTO CONFIG (ID, IDEMPRESA, NF_DESCRICAOMULTIPLAS) VALUES (1, 1, '')");
    Exec("INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, CONCATENACODIGO) VALUES (1, 1, 0)");
    Exec("INSERT INTO OPERACOES_TIPO (ID, DESCRICAO, TIPO, GRUPOOP) VALUES (2, 'VENDA', 'DINHEIRO', 1)");
    const char* ops[] = {"1, 'DINHEIRO', 2", "2, 'CARTAO CREDITO', 14", "3, 'CARTAO DEBITO', 15", "4, 'PIX', 47",
                         "5, 'A PRAZO', 1",  "6, 'VALE', 32",           "7, 'BONIFICACAO', 12",  "8, 'TRANSFERENCIA', 48"};
    for (const char* o : ops)
      Exec(std::string("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO, IDEMPRESA, NATUREZADAOPERACAO) "
                       "VALUES (") + o + ", 1, 1, 'VENDA DE MERCADORIA')");
    Exec("INSERT INTO MODELO (CODIGO, MODELO, SERIE) VALUES (1, '55', 1)");
    Exec(std::string("INSERT INTO MODELO (CODIGO, MODELO, SERIE, IDCSC, TOKENCSC) VALUES (2, '65', 1, "
                     "' 1 ', ' ") + nfe_teste::kCSC + " ')");
    Exec("INSERT INTO BANCO_PIX (ID, TIPOPSP) VALUES (1, 1)");
    Exec("INSERT INTO BANCO_PIX (ID, TIPOPSP) VALUES (2, 0)");
    Exec("INSERT INTO NCM (CODIGO, NCM) VALUES (1, '10063021')");
    Exec("INSERT INTO NCM (CODIGO, NCM) VALUES (2, '27111910')");
    Exec("INSERT INTO PRODUTOS (CODIGO, CODIGOPRODUTO, DESCRICAO, USERCADASTRO, CLONE, NCM, CEST) VALUES "
         "(1, '1', 'ARROZ TIPO 1 5KG', 1, 0, 1, '')");
    Exec("INSERT INTO PRODUTOS (CODIGO, CODIGOPRODUTO, DESCRICAO, USERCADASTRO, CLONE, NCM, CEST) VALUES "
         "(2, '2', 'GAS LIQUEFEITO P13', 1, 0, 2, '')");
    Exec("INSERT INTO PRODUTOS (CODIGO, CODIGOPRODUTO, DESCRICAO, USERCADASTRO, CLONE, NCM, CEST) VALUES "
         "(3, '3', 'SEM NCM', 1, 0, 99, '')");
    const char* pessoas[] = {
        "1, 'CONSUMIDOR', 'CONSUMIDOR', 'F', '00000000000', '', 'RUA A', '1', 'CENTRO', 1, '01001000', 1, 0, 0, 0",
        "2, 'ATACADO PARANA LTDA', 'ATACADO PR', 'J', '34028316000103', '9044016688', 'AV BRASIL', '500', 'CENTRO', "
        "2, '80000000', 0, 1, 0, 0",
        "3, 'JOHN IMPORTS INC', 'JOHN', 'J', '', '', 'FIFTH AVENUE', '1', 'MANHATTAN', 3, '10001', 0, 0, 0, 0",
        "4, 'TRANSPORTES RAPIDO', 'RAPIDO', 'F', '12345678909', '', 'RUA C', '3', 'CENTRO', 1, '01001000', 0, 0, 0, 0",
        "5, 'VENDEDOR UM', 'VENDEDOR', 'F', '12345678909', '', 'RUA D', '4', 'CENTRO', 1, '01001000', 1, 0, 0, 0",
        "6, 'MERCEARIA SP LTDA', 'MERCEARIA', 'J', '34028316000103', '110042490114', 'RUA E', '5', 'CENTRO', 1, "
        "'01001000', 0, 1, 0, 0"};
    for (const char* p : pessoas)
      Exec(std::string("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, PESSOAFISICAJURIDICA, CPFCNPJ, RGIE, ENDERECO, "
                       "NUMERORUA, BAIRRO, CIDADE, CEP, CONSUMIDORFINAL, CONTRIBUINTEICMS, SUFRAMA, ISENTO) VALUES (") +
           p + ")");
  }

  db::Connection& m_c;
};

} // namespace geranfe_test
