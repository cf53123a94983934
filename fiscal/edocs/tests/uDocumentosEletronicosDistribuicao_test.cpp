// The documents suppliers issued to a company, at the fake authority: NF-e of the test company
// addressed to a second company of the base (its CNPJ is the fixtures' recipient) are downloaded
// by NSU into MANIFESTOS, confirmed with the recipient's manifest, downloaded again whole and their
// DANFE printed; the NSU of each company apart; the pages, the waits and the skipped item; a page
// whose NSU cannot be recorded is asked for again.

#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

using namespace rotinas_test;

namespace {

const std::string kCNPJRecebedor = nfe_teste::kCNPJDestinatario;

// The base of TRotinas with company 2, the recipient, and its issuer row.
class TRecebidos : public TRotinas {
public:
  TRecebidos()
  {
    Sql("INSERT INTO EMPRESA (CODIGO, CNPJ, RAZAOSOCIAL, FANTASIA, CIDADE, CREDITOICMS) VALUES (2, '" + kCNPJRecebedor +
        "', 'CLIENTE DE TESTES SA', 'CLIENTE', 1, '1')");
    Sql("INSERT INTO CONFIG (IDEMPRESA) VALUES (2)");
    Sql("INSERT INTO CONFIG_EMISSORELETRONICO (EMPRESA, AMBIENTE, LAYOUTNFE, PATH_EMITIDOS, PATH_EVENTOS, PATH_LOG, "
        "PATH_SCHEMAS, PATH_DOWNLOAD, PATH_PDF) SELECT 2, AMBIENTE, LAYOUTNFE, PATH_EMITIDOS, PATH_EVENTOS, PATH_LOG, "
        "PATH_SCHEMAS, PATH_DOWNLOAD, PATH_PDF FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = 1");
    Grava("UPDATE CONFIG_EMISSORELETRONICO SET CERTIFICADO_SENHA = :S WHERE EMPRESA = 2",
          dm->Secret().Protect(TTestPki::kPfxPassword));
  }

  // An NF-e of the test company to the recipient, authorised at the fake (which then offers its
  // summary to the recipient); its key.
  std::string Emitida(int nNF)
  {
    const int empresa = dm->Empresa;
    dm->Empresa = 1;
    NotaFiscal& n = Nova(55, nNF);
    EXPECT_TRUE(nfe.Enviar(nNF, false, true, false)) << n.Msg();
    dm->Empresa = empresa;
    return n.NumID();
  }

  // Downloads for the current company; the error text.
  std::string Baixa()
  {
    std::string erro = "anterior";
    BaixaDocumentosNSU(d, true, true, erro);
    return erro;
  }

  std::string Manifesto(const std::string& chave, const std::string& coluna)
  {
    return Texto("SELECT " + coluna + " FROM MANIFESTOS WHERE IDEMPRESA = " + std::to_string(dm->Empresa) +
                 " AND CHAVE = '" + chave + "'");
  }
  int Contagem(const std::string& sql) { return std::stoi("0" + Texto(sql)); }

  // The ultNSU of the last distribution request the fake received.
  std::string UltimoPedido()
  {
    std::string ult;
    for (const auto& x : sefaz.Recebidos())
      if (x.Path.find("NFeDistribuicaoDFe") != std::string::npos) {
        const size_t i = x.Body.find("<ultNSU>");
        ult = i == std::string::npos ? "" : x.Body.substr(i + 8, 15);
      }
    return ult;
  }
};

// A summary of key `chave` issued by `xNome` for the recipient.
std::string Resumo(const std::string& chave, const std::string& xNome)
{
  return "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave +
         "</chNFe><CNPJ>11222333000181</CNPJ><xNome>" + xNome +
         "</xNome><IE>110042490114</IE><dhEmi>2026-12-01T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>10.50</vNF>"
         "<digVal>vFL68WETQ+mvj1aJAMDx+oVi928=</digVal><dhRecbto>2026-12-01T10:00:05-03:00</dhRecbto>"
         "<nProt>135260000000001</nProt><cSitNFe>1</cSitNFe></resNFe>";
}

std::string Chave(int n)
{
  const std::string s = std::to_string(n);
  return "3526121122233300018155001" + std::string(9 - s.size(), '0') + s + "1000000010";
}

TEST(BaixaDocumentosNSU, DownloadManifestAndPrintOfTheDocumentsACompanyReceived)
{
  TRecebidos r;
  r.dm->Empresa = 2;
  r.d.Aleatorio = [](int) { return 4242; };

  // Nothing yet: the request starts at 0 and the 137 answer writes no NSU.
  EXPECT_EQ(r.Baixa(), "");
  EXPECT_EQ(r.UltimoPedido(), "000000000000000");
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM NSU"), 0);

  // Two documents and a summary whose name does not fit: the page (138) is recorded, each summary
  // written except the one that fails.
  const std::string chave1 = r.Emitida(701);
  const std::string chave2 = r.Emitida(702);
  r.sefaz.Distribuir(kCNPJRecebedor, Chave(3), "resNFe_v1.01.xsd", Resumo(Chave(3), std::string(300, 'X')));
  r.esperas.clear();
  EXPECT_EQ(r.Baixa(), "");
  EXPECT_EQ(r.esperas, std::vector<int>{2000});
  EXPECT_EQ(r.Texto("SELECT IDEMPRESA || '|' || ULTIMONSU || '|' || MAXIMONSU || '|' || CSTAT || '|' || XMOTIVO "
                    "FROM NSU"),
            "2|000000000000003|000000000000003|138|" + AnsiUpperCase(r.sefaz.Motivo(138)));
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM MANIFESTOS"), 2);
  EXPECT_EQ(r.Manifesto(chave1, "CNPJ || '|' || TPNF || '|' || CSITNFE || '|' || NSU || '|' || PROPRIA || '|' || "
                                "STATUS || '|' || COALESCE(ARQUIVO, '-')"),
            std::string(TTestPki::kCompanyCnpj) + "|1|1|1|1|0|");
  const std::string nome = r.Manifesto(chave1, "NOME");
  EXPECT_FALSE(nome.empty());
  EXPECT_EQ(nome, AnsiUpperCase(nome));
  EXPECT_NE(r.Manifesto(chave2, "PROTOCOLO"), "");

  // The recipient confirms the first: 135 with the event's protocol, and the answer shown.
  r.esperas.clear();
  ASSERT_TRUE(EnviaManifestoNFe(r.d, kCNPJRecebedor, chave1, "", 0, TTipoManifesto::Confirmacao, true, true));
  EXPECT_EQ(r.esperas, std::vector<int>{3000});
  EXPECT_EQ(r.Manifesto(chave1, "STATUS"), "135");
  const std::string protocolo = r.Manifesto(chave1, "PROTOCOLO");
  EXPECT_EQ(protocolo.substr(0, 3), "135");
  ASSERT_FALSE(r.seam.Shown().empty());
  EXPECT_EQ(r.seam.Shown().back().Text, "Retorno: Clique em ver detalhes");
  EXPECT_NE(r.seam.Shown().back().Details.find("Status: 135"), std::string::npos);
  bool lote = false;
  for (const auto& x : r.sefaz.Recebidos()) lote = lote || x.Body.find("<idLote>4242</idLote>") != std::string::npos;
  EXPECT_TRUE(lote);

  // The confirmation brings the whole document in the next page; the manifested row stays.
  const std::string antes = r.Manifesto(chave1, "NSU || '|' || STATUS || '|' || PROTOCOLO");
  EXPECT_EQ(r.Baixa(), "");
  EXPECT_EQ(r.Manifesto(chave1, "NSU || '|' || STATUS || '|' || PROTOCOLO"), antes);
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM NSU WHERE IDEMPRESA = 2"), 2);

  // Confirmed again: the duplicate (573) is recorded as 136 and the first protocol kept.
  ASSERT_TRUE(EnviaManifestoNFe(r.d, kCNPJRecebedor, chave1, "", 0, TTipoManifesto::Confirmacao, false, true));
  EXPECT_EQ(r.Manifesto(chave1, "STATUS"), "136");
  EXPECT_EQ(r.Manifesto(chave1, "PROTOCOLO"), protocolo);

  // The received DANFE prints from the download folder; a summary alone has no file to print.
  ASSERT_TRUE(ImprimeDANFERecebida(r.d, chave1));
  ASSERT_EQ(r.impressora.Impressos.size(), 1u);
  EXPECT_NE(TextoPdf(r.impressora.Impressos[0]).find(FormatarChaveAcesso(chave1)), std::string::npos);
  const size_t mensagens = r.seam.MessageTexts().size();
  EXPECT_FALSE(ImprimeDANFERecebida(r.d, chave2));
  ASSERT_EQ(r.seam.MessageTexts().size(), mensagens + 1);
  EXPECT_EQ(r.seam.MessageTexts().back(), "Não foi possível imprimir DANFE");

  // Asked by its key, the second comes whole, and then prints.
  std::string erro = "anterior";
  r.esperas.clear();
  BaixaDocumentoChave(r.d, chave2, true, true, erro);
  EXPECT_EQ(erro, "");
  EXPECT_EQ(r.esperas, std::vector<int>{3000});
  EXPECT_EQ(r.Manifesto(chave2, "CSITNFE"), "1");
  EXPECT_TRUE(ImprimeDANFERecebida(r.d, chave2));

  // The issuer's company downloads from its own NSU (the confirmation event came to it).
  r.dm->Empresa = 1;
  EXPECT_EQ(r.Baixa(), "");
  EXPECT_EQ(r.UltimoPedido(), "000000000000000");
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM NSU WHERE IDEMPRESA = 1"), 1);
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM MANIFESTOS WHERE IDEMPRESA = 1"), 0);
  r.dm->Empresa = 2;
  EXPECT_EQ(r.Baixa(), "");
  EXPECT_EQ(r.UltimoPedido(), r.Texto("SELECT MAX(ULTIMONSU) FROM NSU WHERE IDEMPRESA = 2"));
}

TEST(BaixaDocumentosNSU, PagesFollowOneAnotherUntilTheAuthoritysLastNSU)
{
  TRecebidos r;
  r.dm->Empresa = 2;
  for (int i = 1; i <= 51; ++i)
    r.sefaz.Distribuir(kCNPJRecebedor, Chave(i), "resNFe_v1.01.xsd", Resumo(Chave(i), "FORNECEDOR " + std::to_string(i)));
  EXPECT_EQ(r.Baixa(), "");
  EXPECT_EQ(r.esperas, (std::vector<int>{2000, 10000}));
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM NSU"), 2);
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM MANIFESTOS"), 51);
  EXPECT_EQ(r.Manifesto(Chave(51), "NOME || '|' || NSU"), "FORNECEDOR 51|51");
  EXPECT_EQ(r.UltimoPedido(), "000000000000050");
}

TEST(BaixaDocumentosNSU, APageWhoseRecordFailsKeepsItsDocumentsAndIsAskedAgain)
{
  TRecebidos r;
  r.dm->Empresa = 2;
  for (int i = 1; i <= 2; ++i)
    r.sefaz.Distribuir(kCNPJRecebedor, Chave(i), "resNFe_v1.01.xsd", Resumo(Chave(i), "FORNECEDOR " + std::to_string(i)));
  r.Sql("CREATE EXCEPTION E_NSU 'gravação do NSU recusada'");
  r.Sql("CREATE TRIGGER T_NSU_RECUSA FOR NSU BEFORE INSERT AS BEGIN EXCEPTION E_NSU; END");
  const std::string erro = r.Baixa();
  EXPECT_NE(erro.find("gravação do NSU recusada"), std::string::npos) << erro;
  ASSERT_FALSE(r.seam.MessageTexts().empty());
  EXPECT_EQ(r.seam.MessageTexts().back(), "Não foi possível enviar a solicitação!");
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM NSU"), 0);
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM MANIFESTOS"), 2);

  // Once the NSU can be written, the same page comes again and nothing is lost or doubled.
  r.Sql("DROP TRIGGER T_NSU_RECUSA");
  EXPECT_EQ(r.Baixa(), "");
  EXPECT_EQ(r.UltimoPedido(), "000000000000000");
  EXPECT_EQ(r.Texto("SELECT ULTIMONSU FROM NSU"), "000000000000002");
  EXPECT_EQ(r.Contagem("SELECT COUNT(*) FROM MANIFESTOS"), 2);
}

TEST(EnviaManifestoNFe, ARefusalOrAFailureRecordsNothingAndTheKindsMapToTheirEvents)
{
  TRecebidos r;
  r.dm->Empresa = 2;
  const std::string chave = r.Emitida(711);
  struct {
    const char* nome;
    TTipoManifesto tipo;
    const char* justificativa;
    const char* tpEvento;
    const char* status;
  } casos[] = {
      {"awareness", TTipoManifesto::Ciencia, "", "210210", "135"},
      {"awareness again: the duplicate counts as awareness", TTipoManifesto::Ciencia, "", "210210", "135"},
      {"operation not recognised", TTipoManifesto::Desconhecimento, "", "210220", "135"},
      {"operation not performed, with its reason", TTipoManifesto::NaoRealizada,
       "Mercadoria devolvida na portaria", "210240", "135"},
      {"operation not performed again: a duplicate of another kind is 0", TTipoManifesto::NaoRealizada,
       "Mercadoria devolvida na portaria", "210240", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(EnviaManifestoNFe(r.d, kCNPJRecebedor, chave, c.justificativa, 0, c.tipo, false, true));
    EXPECT_EQ(r.Manifesto(chave, "STATUS"), c.status);
    EXPECT_NE(r.sefaz.Recebidos().back().Body.find(std::string("<tpEvento>") + c.tpEvento), std::string::npos);
  }
  // A reason shorter than the schema allows is refused before it is sent: nothing recorded.
  const std::string antes = r.Manifesto(chave, "STATUS || '|' || PROTOCOLO");
  EXPECT_FALSE(EnviaManifestoNFe(r.d, kCNPJRecebedor, chave, "curta", 0, TTipoManifesto::NaoRealizada, false, true));
  EXPECT_EQ(r.Manifesto(chave, "STATUS || '|' || PROTOCOLO"), antes);
  ASSERT_FALSE(r.seam.MessageTexts().empty());
  EXPECT_EQ(r.seam.MessageTexts().back(), "Não foi possível manifestar o XML");
  // Under the communicator nothing is shown.
  r.d.Modulo = "MorvComunicador";
  const size_t mensagens = r.seam.Shown().size();
  EXPECT_FALSE(EnviaManifestoNFe(r.d, kCNPJRecebedor, chave, "curta", 0, TTipoManifesto::NaoRealizada, true, true));
  EXPECT_EQ(r.seam.Shown().size(), mensagens);
}

} // namespace
