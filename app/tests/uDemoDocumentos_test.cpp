// The demonstration base exactly as the first start makes it, worked as a shop would: every kind of
// sale the counter records (cash, debit and credit card, PIX, on account in instalments, with a
// discount, to a consumer named by CPF, to "DIVERSOS") goes through the payment dialog and the
// counter's recording, and its NFC-e is built by the program's builder through the counter's own
// hand-over; every kind of invoice the invoice form records is built as its NF-e. Each document is
// signed and checked against the published schema (ours and xmllint) and the business rules.

#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/tests/uDocumentosEletronicosTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "invoices/uNFGrava.h"
#include "invoices/uNFLogic.h"
#include "invoices/uNFValores.h"

#include "sales/counter/uFechaPDVLogic.h"
#include "sales/counter/uPDVLogic.h"

#include "core/demo/uDemo.h"
#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uConfigSecret.h"
#include "core/startup/uConnection.h"
#include "core/startup/uDataModules.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/documents/uIdentificaConsumidor.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uMorvConfig.h"
#include "core/payments/uRotinasPIX.h"
#include "core/startup/uStartup.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace startup_test;

namespace {

// The component as the program's set-up leaves it for the demo base (its issuer row, its models'
// CSC), then given what the local authority of the demonstration gives the first start: the
// certificate, the schemas and the NFC-e addresses, and a folder of the test for the files.
class TConfiguraDemo : public IConfiguraNFe {
public:
  TConfiguraDemo(TDocumentosEletronicos& d, std::string pasta) : m_programa(d), m_d(d), m_pasta(std::move(pasta)) {}
  void ConfiguraNFe(int empresa, const std::string& modelo, int download, std::string& erro, TDEDiVAz* nfe, int x,
                    bool y) override
  {
    m_programa.ConfiguraNFe(empresa, modelo, download, erro, nfe, x, y);
    Erros += erro;
    TDEDiVAz& alvo = nfe ? *nfe : *m_d.NFE;
    // The test's CSC is put in and must give way to the demo model's own.
    nfe_teste::ConfigurarComponente(alvo, m_pasta);
    alvo.ConfiguracoesNFe().Geral.SetModeloDF(modelo == "65" ? TdfeModeloDF::moNFCe : TdfeModeloDF::moNFe);
  }
  std::string Erros;

private:
  TConfiguraNFe m_programa;
  TDocumentosEletronicos& m_d;
  std::string m_pasta;
};

// The first start in a folder of its own, the company's CNPJ given as the first log-in stores it,
// and the program's working connection, secret store and electronic-document routines over it.
class TDemo {
public:
  explicit TDemo(const std::string& nome)
      : pasta(quelvar::testing::PastaDoTeste(nome)), secret(exe.Dir() + "/Config/quelvar.key"), configura(d, pasta)
  {
    const TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
    EXPECT_TRUE(inicio.BancoCriado);
    EXPECT_EQ(inicio.AvisoIBGE, "");
    AtualizaBancoPerfil(0, secret);
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    cs.Secret = &secret;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
    Sql(std::string("UPDATE EMPRESA SET CNPJ = '") + quelvar::testing::TTestPki::kCompanyCnpj + "' WHERE CODIGO = 1");
    config = std::make_unique<TDMConfig>(*dm);
    config->CarregaConfigEmpresa(1);
    d.dm = dm.get();
    d.NFE = &nfe;
    d.Mensagem = &mensagem;
    d.Modulo = "MorvNFE";
  }

  // Runs `sql` committed, on a connection of its own.
  void Sql(const std::string& sql) const
  {
    db::Connection c(dm->FDConnection1.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.ExecSQL();
  }
  std::string Scalar(const std::string& sql) const
  {
    db::Connection c(dm->FDConnection1.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() ? "" : (q.Fields(0).IsNull() ? "NULL" : q.Fields(0).AsString());
  }

  // What the messages said, one a line.
  std::string Mostradas() const
  {
    std::string r;
    for (const auto& m : seam.Shown()) r += m.Text + (m.Details.empty() ? "" : " | " + m.Details) + "\n";
    return r;
  }

  // Builds document `idnf` with the program's builder; the builder's error text ("" when built).
  std::string Gera(int idnf)
  {
    std::string erro = "anterior";
    try {
      GeraNFe(ContextoGeraNFe(d, configura), idnf, erro);
    } catch (const EAbort&) {
    }
    return erro;
  }

  // The built document of `idnf` loaded from its file, signed as the transmit routine signs it and
  // checked: the failures of the schema, the business rules and xmllint, "" when all pass.
  std::string Verifica(int idnf)
  {
    const std::string chave = Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = " + std::to_string(idnf));
    return geranfe_test::VerificaDocumento(nfe, chave, pasta);
  }

  TTempExeDir exe;
  std::string pasta;
  TSecretStoreConfigSecret secret;
  quelvar::testing::TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  std::unique_ptr<TdmConnection> dm;
  std::unique_ptr<TDMConfig> config;
  TDEDiVAz nfe;
  TDocumentosEletronicos d;
  TConfiguraDemo configura;
};

// --- The counter ----------------------------------------------------------------------------------

struct TCasoVenda {
  const char* nome;
  std::vector<const char*> itens;  // codes typed into the code box
  const char* cpf;                 // the consumer's CPF typed at F5 ("" none)
  std::function<void(TfrmFechaPDVLogic&)> paga;
  std::vector<TdfeFormaPagamento> pagamentos;  // the document's payment forms
  int parcelas;                                // instalments recorded
};

void Adiciona(TfrmFechaPDVLogic& p, int operacao, const std::string& valor = {})
{
  p.SelecionaOperacao(operacao);
  if (!valor.empty()) p.Tela().edValorOP = valor;
  EXPECT_TRUE(p.AdicionaOperacao()) << "operation " << operacao;
}

using F = TdfeFormaPagamento;

const TCasoVenda kVendas[] = {
    {"cash with change to DIVERSOS", {"9002", "9003"}, "", [](TfrmFechaPDVLogic& p) { Adiciona(p, 1, "20,00"); },
     {F::fpDinheiro}, 0},
    {"debit card", {"9004"}, "", [](TfrmFechaPDVLogic& p) { Adiciona(p, 3); }, {F::fpCartaoDebito}, 0},
    {"credit card", {"9005", "9006"}, "", [](TfrmFechaPDVLogic& p) { Adiciona(p, 4); }, {F::fpCartaoCredito}, 0},
    {"PIX on the shop's key", {"9007"}, "", [](TfrmFechaPDVLogic& p) { Adiciona(p, 2); },
     {F::fpPagamentoInstantaneoEstatico}, 0},
    {"on account in three instalments", {"9008", "9009", "9010"}, "52998224725",
     [](TfrmFechaPDVLogic& p) { Adiciona(p, 5); }, {F::fpCreditoLoja}, 3},
    {"with a discount, cash and debit card", {"9010", "9010"}, "",
     [](TfrmFechaPDVLogic& p) {
       p.Tela().rgDesconto = 1;
       p.Tela().edDesconto = "2,80";
       p.edDescontoExit();
       Adiciona(p, 1, "10,00");
       Adiciona(p, 3);
     },
     {F::fpDinheiro, F::fpCartaoDebito}, 0},
    {"cash to a consumer named by CPF", {"9002"}, "39053344705", [](TfrmFechaPDVLogic& p) { Adiciona(p, 1); },
     {F::fpDinheiro}, 0},
};

class DemoDocumentos : public ::testing::Test {
protected:
  // The counter of the demo's administrator, its cash register open, the consumer identification
  // storing the person as the program's F5 does.
  std::unique_ptr<TfrmPDVLogic> Balcao(TDemo& demo, const char* cpf)
  {
    TContextoPDV c;
    c.dm = demo.dm.get();
    c.Mensagem = &demo.mensagem;
    c.Empresa = 1;
    c.User = 1;
    c.IDUsuario = c.IDFuncionario = 2;
    c.Usuario = c.NomeUsuario = "ADMIN";
    c.LocalEstoque = 0;
    c.IDCaixaPrincipal = [] { return 0; };
    c.CaixaAberto = [](int) { return true; };
    c.VerificaPermissaoEspecial = [](int, const std::string&) { return true; };
    c.IdentificaConsumidor = [&demo, cpf](TIDENTIFICAPESSOA& r) {
      r.NOME = "CONSUMIDOR IDENTIFICADO";
      r.CPFCNPJ = cpf;
      r.CONSUMIDORFINAL = 1;
      r.BLOQUEADO = 0;
      TFDConnectionMorv conexao(*demo.dm);
      r.IDPESSOA = InsereConsumidorIdentificado(conexao, {&demo.config->fdqConfig, 1}, r);
    };
    auto l = std::make_unique<TfrmPDVLogic>(c);
    l->CobraPix = [this, &demo](TDadosPIX& dados) {
      // The static QR code of the shop's key, which the cashier sees paid.
      return CobraPixPDV(*demo.dm, psp, dados, [](TDadosPIX&) { return 1; }, {});
    };
    return l;
  }
  TDMPSP psp;
};

// Every kind of counter sale on the demo base is recorded whole and its NFC-e, built through the
// counter's hand-over after the recording, passes the schema and the business rules.
TEST_F(DemoDocumentos, EveryCounterSaleIsRecordedAndItsNFCeIsValid)
{
  TDemo demo("app/DemoDocumentos/Balcao");
  for (const TCasoVenda& caso : kVendas) {
    SCOPED_TRACE(caso.nome);
    auto l = Balcao(demo, caso.cpf);
    l->AbreTela();
    l->NovaVenda();
    for (const char* codigo : caso.itens) {
      l->edCodProdutoChange(codigo);
      l->EntraCodigo();
    }
    if (*caso.cpf) l->btnSelecionaIdentificaClick();
    std::unique_ptr<TfrmFechaPDVLogic> pagamento;
    l->MostraPagamento = [&](bool) {
      pagamento = std::make_unique<TfrmFechaPDVLogic>(*l);
      pagamento->Abre();
      caso.paga(*pagamento);
      return pagamento->Confirma() ? 1 : 2;
    };
    int gerado = 0;
    std::string erro = "não gerado";
    l->Pos.DocumentoDireto = [&](int idnf, const std::string& modelo, bool) {
      EXPECT_EQ(modelo, "65");
      gerado = idnf;
      erro = demo.Gera(idnf);
    };
    l->FechaPagamentoVenda(false);
    ASSERT_GT(gerado, 0) << "the sale was not handed over\n" << demo.Mostradas();
    EXPECT_EQ(erro, "") << demo.Scalar("SELECT LIST(CODIGO) FROM NF");
    EXPECT_EQ(demo.Verifica(gerado), "");
    const TNFe& n = demo.nfe.NotasFiscais[0].NFe;
    EXPECT_EQ(n.Ide.modelo, 65);
    EXPECT_EQ(n.Ide.tpAmb, TREVuTipoAmbiente::taHomologacao);
    std::vector<TdfeFormaPagamento> formas;
    for (int i = 0; i < n.pag.Count(); ++i) formas.push_back(n.pag[i].tPag);
    EXPECT_EQ(formas, caso.pagamentos);
    EXPECT_EQ(n.Dest.CNPJCPF, caso.cpf);
    EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM NF_FATURA WHERE IDNF = " + std::to_string(gerado)),
              std::to_string(caso.parcelas));
    // The demo model's own CSC, kept encrypted, signs the QR code.
    EXPECT_EQ(demo.nfe.ConfiguracoesNFe().Geral.IdCSC(), kIdCSCDemonstracao);
    EXPECT_EQ(demo.nfe.ConfiguracoesNFe().Geral.CSC(), kCSCDemonstracao);
    EXPECT_FALSE(demo.nfe.NotasFiscais[0].NFe.infNFeSupl.qrCode.empty());
  }
  EXPECT_EQ(demo.configura.Erros, "");
}

// --- The invoice form ------------------------------------------------------------------------------

// The form's hand-over to the electronic-document routines: the NF-e is built by the program's
// builder; nothing is sent (the local authority is not started here).
class TDocumentoDemo : public INFDocumentoEletronico {
public:
  explicit TDocumentoDemo(TDemo& demo) : m_demo(demo) {}
  std::string ConfiguraNFe(int, const std::string& modelo) override
  {
    Modelos += modelo;
    return {};
  }
  std::string GeraNFe(int idnf) override
  {
    Gerado = idnf;
    return Erro = m_demo.Gera(idnf);
  }
  std::string TransmiteNFe(int) override { return {}; }
  std::string ConsultaNFe(int) override { return {}; }
  void ImprimeDANFE(int) override {}
  std::string EnviaEmailNFe(int, const std::string&) override { return {}; }
  int Gerado = 0;
  std::string Erro = "não gerado", Modelos;

private:
  TDemo& m_demo;
};

struct TCasoNota {
  const char* nome;
  std::vector<std::pair<const char*, const char*>> itens;  // code and quantity typed on the item line
  const char* desconto;                                      // the discount typed on the first item
  std::vector<std::pair<int, const char*>> pagamentos;       // operation and value ("" the whole)
  std::vector<TdfeFormaPagamento> formas;
  int parcelas;  // instalments of the sale plan, 30 days apart
};

const TCasoNota kNotas[] = {
    {"cash", {{"9001", "2"}, {"9004", "1"}}, "0", {{1, ""}}, {F::fpDinheiro}, 0},
    {"on account in three instalments", {{"9003", "3"}, {"9009", "2"}, {"9010", "1"}}, "0", {{5, ""}},
     {F::fpDuplicataMercantil}, 3},
    {"debit card with an item discount", {{"9007", "12"}}, "5,88", {{3, ""}}, {F::fpCartaoDebito}, 0},
    {"credit card", {{"9005", "10"}}, "0", {{4, ""}}, {F::fpCartaoCredito}, 0},
    {"PIX and cash", {{"9006", "4"}, {"9008", "6"}}, "0", {{2, "20,00"}, {1, ""}},
     {F::fpPagamentoInstantaneoEstatico, F::fpDinheiro}, 0},
};

// Every kind of invoice the form records on the demo base, to a customer identified by CPF, has its
// NF-e built through the form's hand-over after the recording, and it passes the schema and the
// business rules.
TEST_F(DemoDocumentos, EveryInvoiceIsRecordedAndItsNFeIsValid)
{
  TDemo demo("app/DemoDocumentos/NotaFiscal");
  demo.config->CarregaConfigEmissor(1);
  TIDENTIFICAPESSOA cliente;
  cliente.NOME = "MARIA DA SILVA";
  cliente.CPFCNPJ = "52998224725";
  cliente.ENDERECO = "RUA DAS FLORES";
  cliente.NUMERORUA = "10";
  cliente.BAIRRO = "CENTRO";
  cliente.CONSUMIDORFINAL = 1;
  cliente.BLOQUEADO = 0;
  int pessoa = 0;
  {
    TFDConnectionMorv conexao(*demo.dm);
    pessoa = InsereConsumidorIdentificado(conexao, {&demo.config->fdqConfig, 1}, cliente);
  }
  std::unique_ptr<TdmDataSets> dataSets = std::make_unique<TdmDataSets>();
  for (const TCasoNota& caso : kNotas) {
    SCOPED_TRACE(caso.nome);
    TDocumentoDemo documento(demo);
    TNFContexto c;
    c.dm = demo.dm.get();
    c.Config = demo.config.get();
    c.DataSets = &dataSets;
    c.Mensagem = &demo.mensagem;
    c.User = 1;
    c.Empresa = 1;
    c.IDFuncionario = 2;
    c.LocalEstoque = 0;
    c.DocumentoEletronico = &documento;
    TfrmNFLogic l(c);
    l.TipoDocumento = TTipoDocumento::tdSaida;
    l.Evento = TEvento::tNovo;
    l.FormShow();
    l.Espera1s = [] {};
    l.DefineModelo("55");
    l.Tela.PessoaCodigo = std::to_string(pessoa);
    l.dbedPessoaChange(std::to_string(pessoa));
    l.dbedPessoaExit();
    bool primeiro = true;
    for (const auto& [codigo, quantidade] : caso.itens) {
      l.Tela.CodigoProduto = codigo;
      l.PesquisaProdutos();
      l.Tela.QntProduto = quantidade;
      l.Tela.DescontoProduto = primeiro ? caso.desconto : "0";
      primeiro = false;
      l.Tela.ValorTotalProduto = FormatCurr("0.00", Currency::Multiply(ValorDigitado(l.Tela.UndProduto, {}),
                                                                       ValorDigitado(quantidade, Currency(1)),
                                                                       TRoundingMode::HalfEven));
      l.InsereProduto();
    }
    TdmDataSets& d = *dataSets;
    ASSERT_EQ(d.cdsProdutosNF.RecordCount(), static_cast<int>(caso.itens.size())) << demo.Mostradas();
    const Currency total = d.cdsNF.FieldByName("VALORTOTAL").AsCurrency();
    Currency resto = total;
    for (const auto& [operacao, valor] : caso.pagamentos) {
      const Currency v = *valor ? ValorDigitado(valor, {}) : resto;
      resto -= v;
      d.cdsOperacaoNF.Append();
      d.cdsOperacaoNF.FieldByName("IDOPERACAO").AsInteger(operacao);
      d.cdsOperacaoNF.FieldByName("TIPOOP").AsInteger(
          std::stoi(demo.Scalar("SELECT TIPO FROM OPERACOES WHERE CODIGO = " + std::to_string(operacao))));
      d.cdsOperacaoNF.FieldByName("VALORTOTAL").AsCurrency(v);
      d.cdsOperacaoNF.Post();
    }
    for (int n = 1; n <= caso.parcelas; ++n) {
      d.cdsFaturaNF.Append();
      d.cdsFaturaNF.FieldByName("PARCELA").AsInteger(n);
      const Currency parte = Currency::DivideInt(total, caso.parcelas, TRoundingMode::HalfEven).RoundTo(2, TRoundingMode::HalfEven);
      d.cdsFaturaNF.FieldByName("VALOR").AsCurrency(n < caso.parcelas ? parte
                                                                      : total - Currency::Multiply(parte, Currency(caso.parcelas - 1), TRoundingMode::HalfEven));
      d.cdsFaturaNF.FieldByName("VENCIMENTO").AsDateTime(IncDay(Date(), 30 * n));
      d.cdsFaturaNF.FieldByName("IDPLANOVENDA").AsInteger(2);
      d.cdsFaturaNF.Post();
    }
    l.TeclaGrava();
    ASSERT_GT(documento.Gerado, 0) << "the invoice was not handed over\n" << demo.Mostradas();
    EXPECT_EQ(documento.Modelos, "55");
    EXPECT_EQ(documento.Erro, "");
    EXPECT_EQ(demo.Verifica(documento.Gerado), "");
    const TNFe& n = demo.nfe.NotasFiscais[0].NFe;
    EXPECT_EQ(n.Ide.modelo, 55);
    EXPECT_EQ(n.Dest.CNPJCPF, "52998224725");
    std::vector<TdfeFormaPagamento> formas;
    for (int i = 0; i < n.pag.Count(); ++i) formas.push_back(n.pag[i].tPag);
    EXPECT_EQ(formas, caso.formas);
    EXPECT_EQ(n.Cobr.Dup.Count(), caso.parcelas);
  }
  EXPECT_EQ(demo.configura.Erros, "");
}

}  // namespace
