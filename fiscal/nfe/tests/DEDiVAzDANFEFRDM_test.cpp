// The data module of the report prints: what its datasets hold for small documents, how templates
// are loaded and reports prepared, and the failures raised before anything is printed or written.

#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"
#include "fiscal/nfe/tests/NFeWriterFixtures.h"
#include "platform/report/ReportTemplate.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace divaz_danfefrdm_teste {

namespace {

const std::string kChave55 = "35250511222333000181550010000010011123456780";
const std::string kChave65 = "35250511222333000181650010000020011123456781";

// The report engine as a recorder: every job it is given and the files it was asked to write.
class TServicoGravado : public report::IReportService {
public:
    std::vector<report::TReportJob> Jobs;
    std::vector<std::string> Arquivos;
    void ExportPdf(const report::TReportJob& job, const std::string& fileName) override
    {
        Jobs.push_back(job);
        Arquivos.push_back(fileName);
    }
    std::string PdfBytes(const report::TReportJob& job) override
    {
        Jobs.push_back(job);
        return "%PDF-1.4";
    }
    void Print(const report::TReportJob& job, const report::TPrintOptions&) override { Jobs.push_back(job); }
};

// A template text of one band on Identificacao, with the logo and contingency objects the print
// rules look for.
const char* const kTemplateTexto = R"(<report name="t">
  <page size="A4" margins="7,7,7,7"/>
  <reportTitle name="ReportTitle1" height="10"><image name="ImgLogo" left="0" top="0" width="10" height="10"/></reportTitle>
  <masterData dataset="Identificacao" height="40">
    <text name="Memo25" left="0" top="0" width="50" height="5">[Parametros."Contingencia_Valor"]</text>
    <qrcode name="ImgQrCode" left="0" top="5" width="30" height="30"/>
  </masterData>
</report>)";

TNFe NFCe()
{
    TNFe n;
    nfe_teste::PreencherNFCe65(n);
    n.infNFe.ID = "NFe" + kChave65;
    return n;
}

TNFe NFe55()
{
    TNFe n;
    nfe_teste::PreencherNFe55(n);
    n.infNFe.ID = "NFe" + kChave55;
    return n;
}

std::string Texto(const TDataSetDANFE& ds, const char* campo, int linha = 0) { return ds.Get(campo, linha).AsString(); }

TEST(DEDiVAzFRClass, OfflineHomologationNFCeCarriesTheContingencyMessages)
{
    TDEDiVAzDANFCEFR danfce;
    TNFe n = NFCe();
    n.Ide.tpEmis = TREVuTipoEmissao::teOffLine;
    n.procNFe = TProcNFe();
    n.procNFe.xMsg = "Mensagem da SEFAZ";
    TDEDiVAzFRClass& m = danfce.Modulo();
    m.NFe = &n;
    m.CarregaDadosNFe();
    EXPECT_EQ(Texto(m.cdsIdentificacao, "MensagemFiscal"),
              "EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização\r\n\r\nEMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    EXPECT_EQ(Texto(m.cdsInformacoesAdicionais, "MensagemSEFAZ"),
              "Mensagem da SEFAZ\r\n<b>EMITIDA EM CONTINGÊNCIA</b>\r\nPendente de Autorização");
    EXPECT_EQ(Texto(m.cdsParametros, "Mensagem0"), "SEM VALOR FISCAL\r\nSem Autorização de Uso da SEFAZ\n\r");
    EXPECT_EQ(Texto(m.cdsIdentificacao, "DEmi"), "31/05/2025 14:05:09");
    EXPECT_EQ(Texto(m.cdsIdentificacao, "URL"), "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    EXPECT_EQ(Texto(m.cdsDestinatario, "Consumidor"), "CONSUMIDOR CPF: 123.456.789-09 " + n.Dest.xNome);
    EXPECT_EQ(Texto(m.cdsParametros, "DescricaoViaEstabelec"), "Via Estabelecimento");
}

TEST(DEDiVAzFRClass, ProtocolAndCancellationFieldsFollowTheDocumentStatus)
{
    struct {
        const char* caso;
        int cStat;
        std::string protocolo;  // the print's Protocolo
        std::string mensagem0, descricao, valor, nProt;
    } casos[] = {
        {"authorised", 100, "", "SEM VALOR FISCAL\n\r", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "135250000000001 31/05/2025 14:06:00",
         "135250000000001"},
        {"cancelled", 101, "", "SEM VALOR FISCAL\r\nNFE CANCELADA\n\r", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO",
         "135250000000001 31/05/2025 14:06:00", "135250000000001"},
        {"denied", 110, "", "SEM VALOR FISCAL\r\nNFe DENEGADA pelo Fisco\n\r", "PROTOCOLO DE DENEGAÇÃO DE USO",
         "135250000000001 31/05/2025 14:06:00", "135250000000001"},
        {"protocol given without hyphen", 100, "999", "SEM VALOR FISCAL\n\r", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "999", "999"},
    };
    for (const auto& k : casos) {
        TDEDiVAzDANFEFR danfe;
        danfe.Protocolo = k.protocolo;
        TNFe n = NFe55();
        nfe_teste::ComProtocolo(n, kChave55, "SP_NFE_PL009");
        n.procNFe.cStat = k.cStat;
        TDEDiVAzFRClass& m = danfe.Modulo();
        m.NFe = &n;
        m.CarregaParametros();
        EXPECT_EQ(Texto(m.cdsParametros, "Mensagem0"), k.mensagem0) << k.caso;
        EXPECT_EQ(Texto(m.cdsParametros, "Contingencia_Descricao"), k.descricao) << k.caso;
        EXPECT_EQ(Texto(m.cdsParametros, "Contingencia_Valor"), k.valor) << k.caso;
        EXPECT_EQ(Texto(m.cdsParametros, "nProt"), k.nProt) << k.caso;
        if (!k.protocolo.empty()) { EXPECT_EQ(m.cdsParametros.Get("dhRecbto").AsDateTime(), TDateTime()) << k.caso; }
    }
    // The watermark message follows the two closing characters.
    TDEDiVAzDANFEFR danfe;
    danfe.MarcaDaguaMSG = "CÓPIA";
    TNFe n = NFe55();
    danfe.Modulo().NFe = &n;
    danfe.Modulo().CarregaParametros();
    EXPECT_EQ(Texto(danfe.Modulo().cdsParametros, "Mensagem0"), "SEM VALOR FISCAL\r\nSem Autorização de Uso da SEFAZ\n\rCÓPIA");
}

TEST(DEDiVAzFRClass, PaymentsChangeInstalmentsAndInvoiceBlock)
{
    TDEDiVAzDANFCEFR danfce;
    TNFe nfce = NFCe();
    danfce.Modulo().NFe = &nfce;
    danfce.Modulo().CarregaDadosNFe();
    const TDataSetDANFE& pag = danfce.Modulo().cdsPagamento;
    ASSERT_EQ(pag.RecordCount(), 2);
    EXPECT_EQ(Texto(pag, "tPag", 1), "Troco R$");
    EXPECT_DOUBLE_EQ(pag.Get("vPag", 1).AsFloat(), 5);
    EXPECT_TRUE(pag.Get("vTroco", 1).IsNull());
    EXPECT_DOUBLE_EQ(danfce.Modulo().cdsCalculoImposto.Get("vTroco").AsFloat(), 5);
    danfce.ImprimeItens = false;
    danfce.Modulo().CarregaDadosProdutos();
    EXPECT_EQ(danfce.Modulo().cdsDadosProdutos.RecordCount(), 0);

    TDEDiVAzDANFEFR danfe;
    TNFe nfe = NFe55();
    TDEDiVAzFRClass& m = danfe.Modulo();
    m.NFe = &nfe;
    m.CarregaDadosNFe();
    EXPECT_EQ(m.cdsPagamento.RecordCount(), 0);  // payments go to their own block only when asked
    EXPECT_EQ(m.cdsDuplicatas.RecordCount(), nfe.Cobr.Dup.Count());
    ASSERT_EQ(m.cdsFatura.RecordCount(), 1);
    EXPECT_EQ(Texto(m.cdsFatura, "Pagamento"), "DADOS DA FATURA");
    danfe.ExibeCampoDePagamento = TdfeInformacoesDePagamento::eipQuadro;
    m.CarregaPagamento();
    EXPECT_EQ(m.cdsPagamento.RecordCount(), nfe.pag.Count());
    nfe.Cobr.Fat.nFat.clear();
    m.CarregaFatura();
    EXPECT_EQ(m.cdsFatura.RecordCount(), 0);
    // Commercial and taxable units alike: one unit, one quantity, one value.
    danfe.ImprimeValor = TImprimirUnidQtdeValor::iuComercialETributavel;
    nfe.Det[0].Prod.uTrib = nfe.Det[0].Prod.uCom;
    m.CarregaDadosProdutos();
    EXPECT_EQ(Texto(m.cdsDadosProdutos, "Quantidade").find('\r'), std::string::npos);
    EXPECT_EQ(Texto(m.cdsDadosProdutos, "ChaveNFe"), nfe.infNFe.ID);
}

TEST(DEDiVAzFRClass, CityNamesAreUpperCaseWithoutAccentsOrSigns)
{
    const std::pair<const char*, const char*> casos[] = {
        {"São Paulo.", "SAO PAULO"},
        {"Santa Bárbara d'Oeste.", "SANTA BARBARA D'OESTE"},
        {"Mogi-Mirim", "MOGI-MIRIM"},
        {"Itaú de Minas", "ITAU DE MINAS"},
        {"Ñuñoa ÿ", "NUNOA Y"},
        {"Açu (RN)", "ACU RN"},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(FormatarNomeMunicipio(entrada), esperado) << entrada;

    TDEDiVAzDANFEFR danfe;
    TNFe n = NFe55();
    n.Emit.EnderEmit.xMun = "São José dos Campos.";
    danfe.Modulo().NFe = &n;
    danfe.Modulo().CarregaEmitente();
    EXPECT_EQ(Texto(danfe.Modulo().cdsEmitente, "XMun"), "SAO JOSE DOS CAMPOS");
    // A text longer than its field is cut to the field.
    n.Emit.xNome = std::string(70, 'X');
    danfe.Modulo().CarregaEmitente();
    EXPECT_EQ(Texto(danfe.Modulo().cdsEmitente, "XNome").size(), 60u);
}

TEST(DEDiVAzFRClass, FailuresAreRaisedBeforeAnythingIsPrintedOrWritten)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("DEDiVAzFRClass");
    struct {
        const char* caso;
        std::function<void(TDEDiVAzDANFEFR&, TDEDiVAz&)> preparar;
        std::function<void(TDEDiVAzDANFEFR&)> imprimir;
        std::string mensagem;
    } casos[] = {
        {"no DANFE template", [](auto&, auto&) {}, [](auto& d) { d.ImprimirDANFEPDF(nullptr); },
         "Caminho do arquivo de impressão do DANFE não assinalado."},
        {"missing DANFE file", [](auto& d, auto&) { d.Modulo().FastFile = "/nao/existe/DANFE.Fr3"; },
         [](auto& d) { d.ImprimirDANFE(nullptr); },
         "Caminho do arquivo de impressão do DANFE \"/nao/existe/DANFE.Fr3\" inválido."},
        {"no component", [](auto& d, auto&) { d.Modulo().FastFile = kTemplateTexto; d.SetDEDiVAz(nullptr); },
         [](auto& d) { d.Modulo().ImprimirDANFEPDF(nullptr); }, "Propriedade DEDiVAz não assinalada."},
        {"no event template", [](auto&, auto&) {}, [](auto& d) { d.Modulo().ImprimirEVENTO(nullptr); },
         "Caminho do arquivo de impressão do EVENTO não assinalado."},
        {"missing event file", [](auto& d, auto&) { d.Modulo().FastFileEvento = "eventos.qrt"; },
         [](auto& d) { d.Modulo().ImprimirEVENTOPDF(nullptr); },
         "Caminho do arquivo de impressão do EVENTO \"eventos.qrt\" inválido."},
        {"no event list", [](auto& d, auto&) { d.Modulo().FastFileEvento = kTemplateTexto; },
         [](auto& d) { d.Modulo().ImprimirEVENTOPDF(nullptr); }, "Evento não foi assinalado."},
        {"no voiding template", [](auto&, auto&) {}, [](auto& d) { d.ImprimirINUTILIZACAOPDF(nullptr); },
         "Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado."},
        {"no voiding request", [](auto& d, auto&) { d.Modulo().FastFileInutilizacao = kTemplateTexto; },
         [](auto& d) { d.ImprimirINUTILIZACAO(nullptr); }, "INUTILIZAÇÃO não foi assinalada."},
    };
    for (const auto& k : casos) {
        TServicoGravado servico;
        TDEDiVAz nfe;
        TDEDiVAzDANFEFR danfe(&servico);
        danfe.SetPathPDF(pasta);
        danfe.SetDEDiVAz(&nfe);
        nfe.NotasFiscais.Add().NFe = NFe55();
        k.preparar(danfe, nfe);
        try {
            k.imprimir(danfe);
            ADD_FAILURE() << k.caso << ": no exception";
        } catch (const EDEDiVAzDANFEFR& e) {
            EXPECT_EQ(e.Message(), k.mensagem) << k.caso;
        }
        EXPECT_TRUE(servico.Jobs.empty()) << k.caso;
        EXPECT_TRUE(danfe.ArquivoPDF().empty()) << k.caso;
    }
    EXPECT_THROW(TDEDiVAzFRClass(nullptr), EDEDiVAzException);
}

TEST(DEDiVAzFRClass, EventRowsCarryTheKeyPartsAndTheTextsOfEachKind)
{
    TServicoGravado servico;
    TDEDiVAz nfe;
    TDEDiVAzDANFEFR danfe(&servico);
    danfe.SetDEDiVAz(&nfe);
    danfe.Modulo().FastFileEvento = kTemplateTexto;
    nfe.NotasFiscais.Add().NFe = NFe55();

    TInfEvento& cce = nfe.EventoNFe.Evento.New().InfEvento;
    cce.tpEvento = TREVuTipoEvento::teCCe;
    cce.chNFe = kChave55;
    cce.id = "ID110110" + kChave55 + "01";
    cce.detEvento.SetxCondUso("Uso com: I - primeiro|II - segundo");
    cce.detEvento.xCorrecao = "Peso|12,5 kg";
    TInfEvento& ator = nfe.EventoNFe.Evento.New().InfEvento;
    ator.tpEvento = TREVuTipoEvento::teAtorInteressadoNFe;
    ator.chNFe = kChave65;  // no invoice of the component has this key
    ator.id = "ID110150" + kChave65 + "01";
    ator.detEvento.autXML.New().CNPJCPF = "12345678909";
    ator.detEvento.tpAutorizacao = TAutorizacao::taPermite;

    TDEDiVAzFRClass& m = danfe.Modulo();
    ASSERT_TRUE(m.PrepareReportEvento(nullptr));  // event index 0 prints the first
    EXPECT_EQ(danfe.FIndexImpressaoEventosIndividual, 1);
    const TDataSetDANFE& e = m.cdsEventos;
    EXPECT_EQ(Texto(e, "Modelo"), "55");
    EXPECT_EQ(Texto(e, "Serie"), "001");
    EXPECT_EQ(Texto(e, "Numero"), "000001001");
    EXPECT_EQ(Texto(e, "MesAno"), "05/25");
    EXPECT_EQ(Texto(e, "Barras"), kChave55);
    EXPECT_EQ(Texto(e, "xCondUso"), "Uso com:\r I - primeiro|\rII - segundo");
    EXPECT_EQ(Texto(e, "xCorrecao"), "Peso\r12,5 kg");
    EXPECT_EQ(m.Variaveis().size(), 1u);  // PossuiNFe: the event found its invoice
    EXPECT_EQ(danfe.FIndexImpressaoIndividual, 1);

    danfe.FIndexImpressaoEventosIndividual = 2;
    m.cdsIdentificacao.Esvaziar();
    ASSERT_TRUE(m.PrepareReportEvento(nullptr));
    EXPECT_EQ(Texto(e, "xJust"), "CPF: 12345678909 - Tipo Autorização: " + AutorizacaoToStr(TAutorizacao::taPermite));
    EXPECT_TRUE(m.Variaveis().empty());
    EXPECT_EQ(m.cdsIdentificacao.RecordCount(), 0);  // the document datasets are not filled again
}

TEST(DEDiVAzFRClass, PreparationAppendsDocumentsAndAppliesMarginsAndPrintRules)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("DEDiVAzFRClass");
    TServicoGravado servico;
    TDEDiVAz nfe;
    nfe_teste::ConfigurarComponente(nfe, pasta);
    TDEDiVAzDANFCEFR danfce(&servico);
    danfce.SetDEDiVAz(&nfe);
    danfce.SetPathPDF(pasta);
    danfce.Modulo().FastFile = kTemplateTexto;  // template text: no file is looked for
    danfce.MargemSuperior = 5;
    danfce.MargemEsquerda = 0;
    TNFe primeira = NFCe();
    primeira.infNFeSupl.qrCode.clear();  // drawn from the component's QR rule
    nfe.NotasFiscais.Add().NFe = primeira;
    TNFe segunda = NFCe();
    segunda.Ide.nNF = 2002;
    segunda.Ide.tpEmis = TREVuTipoEmissao::teOffLine;
    nfe.NotasFiscais.Add().NFe = segunda;

    const report::TReportJob* job = danfce.PreparedReport();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->AppendedJobs.size(), 1u);
    report::TReportTemplate t1 = report::TReportTemplate::Parse(job->Template);
    report::TReportTemplate t2 = report::TReportTemplate::Parse(job->AppendedJobs[0].Template);
    EXPECT_DOUBLE_EQ(t1.Page.MarginTop, 5);
    EXPECT_DOUBLE_EQ(t1.Page.MarginLeft, 7);  // a margin of 0 keeps the template's
    EXPECT_EQ(t1.FindObject("ImgQrCode")->Text, nfe.GetURLQRCode(primeira));
    EXPECT_EQ(t2.FindObject("ImgQrCode")->Text, segunda.infNFeSupl.qrCode);
    // No logo: the title and its picture are hidden.
    EXPECT_FALSE(t1.FindBand("ReportTitle1")->Visible);
    EXPECT_FALSE(t1.FindObject("ImgLogo")->Visible);
    // Both documents in list order, each with its own identification row.
    auto numero = [](const report::TReportJob& j) {
        for (const auto& t : j.Tables)
            if (t.Name == "Identificacao") return t.Rows.at(0).at(static_cast<size_t>(t.FieldIndex("NNF"))).AsString();
        return std::string();
    };
    EXPECT_EQ(numero(*job), "2001");
    EXPECT_EQ(numero(job->AppendedJobs[0]), "2002");

    // The DANFC-e component exports one file for every invoice.
    danfce.ImprimirDANFEPDF(nullptr);
    ASSERT_EQ(servico.Arquivos.size(), 1u);
    EXPECT_EQ(servico.Arquivos[0], IncludeTrailingPathDelimiter(pasta) + kChave65 + "-nfe.pdf");
    EXPECT_EQ(danfce.ArquivoPDF(), servico.Arquivos[0]);
    EXPECT_EQ(servico.Jobs.back().Pdf.Title, "Nota Fiscal Eletrônica");

    // A print of every document is one job holding both, shown or printed once.
    danfce.FIndexImpressaoIndividual = 2;
    danfce.ImprimirDANFE(nullptr);
    EXPECT_EQ(danfce.FIndexImpressaoIndividual, -1);
    EXPECT_EQ(servico.Jobs.size(), 2u);
    EXPECT_EQ(servico.Jobs.back().AppendedJobs.size(), 1u);
    // The second document alone.
    danfce.FIndexImpressaoIndividual = 2;
    danfce.ImprimirDANFEResumido(nullptr);
    EXPECT_EQ(numero(servico.Jobs.back()), "2002");
    EXPECT_TRUE(servico.Jobs.back().AppendedJobs.empty());
}

}  // namespace

}  // namespace divaz_danfefrdm_teste
