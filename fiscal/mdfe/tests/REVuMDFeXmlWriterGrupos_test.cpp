// The MDF-e writer's groups, case by case on the valid road manifest of the fixture: each row changes
// the manifest and reads one element of the written document and the alerts it raised; then layout
// 1.00, which has no published schema in the shared folder, element by element.
#include "fiscal/mdfe/xml/REVuMDFeXmlWriter.h"

#include "fiscal/mdfe/tests/MDFeXmlFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mdfe_xml_writer_grupos_teste {

using namespace mdfe;
using namespace mdfe_teste;

namespace {

const std::string kMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";

struct TCaso {
    const char* nome;
    std::function<void(TMDFe&, TMDFeXmlWriter&)> mudar;
    const char* caminho;   // below MDFe; "" checks only the alerts
    const char* esperado;  // the element's text, "<none>" when left out
    const char* alerta;    // a line the alerts must hold, "" for none at all
    int contagemTag = -1;  // with `tag`: how many such elements the document holds
    const char* tag = "";
    int linhasDeAlerta = 1;  // how many alert lines there are when `alerta` is given
};

int LinhasDeAlerta(const TMDFeXmlWriter& w) { return w.ListaDeAlertas.Count(); }

void Verificar(const TCaso& caso, void (*preencher)(TMDFe&) = PreencherMDFeRodo)
{
    SCOPED_TRACE(caso.nome);
    TMDFe m;
    preencher(m);
    TMDFeXmlWriter w(m);
    w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
    caso.mudar(m, w);
    ASSERT_NO_THROW(w.GerarXml());
    if (*caso.caminho) {
        EXPECT_EQ(Texto(w, caso.caminho), caso.esperado);
    }
    if (*caso.alerta) {
        EXPECT_NE(Alertas(w).find(caso.alerta), std::string::npos) << Alertas(w);
        EXPECT_EQ(LinhasDeAlerta(w), caso.linhasDeAlerta) << Alertas(w);
    } else {
        EXPECT_EQ(Alertas(w), "");
    }
    if (caso.contagemTag >= 0) {
        EXPECT_EQ(Contar(w, caso.tag), caso.contagemTag) << caso.tag;
    }
}

template <class Lista>
void Repetir(Lista& lista, int vezes, const std::function<void(decltype(lista.New())&, int)>& preencher)
{
    for (int i = 0; i < vezes; ++i) preencher(lista.New(), i);
}

}  // namespace

TEST(MDFeXmlWriterGrupos, IdeAndEmit)
{
    const TCaso casos[] = {
        {"tpTransp of a carrier in 3.00", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/ide/tpTransp", "1", ""},
        {"no tpTransp for ttNenhum", [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.tpTransp = TTransportadorMDFe::ttNenhum; },
         "infMDFe/ide/tpTransp", "<none>", ""},
        {"dhEmi with the offset of SP", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/ide/dhEmi", "2025-06-10T08:30:00-03:00", ""},
        {"dhEmi with the offset of AC, the issuer's state",
         [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.cUF = 12; },
         "infMDFe/ide/dhEmi", "2025-06-10T08:30:00-05:00", ""},
        {"dhIniViagem with the offset of AM",
         [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.cUF = 13; }, "infMDFe/ide/dhIniViagem", "2025-06-10T14:00:00-04:00", ""},
        {"dhEmi with a fixed offset",
         [](TMDFe&, TMDFeXmlWriter& w) {
             w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzManual;
             w.Opcoes().FusoHorario.Str = "-02:00";
         },
         "infMDFe/ide/dhEmi", "2025-06-10T08:30:00-02:00", ""},
        {"a zero dhIniViagem writes none", [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.dhIniViagem = TDateTime(); },
         "infMDFe/ide/dhIniViagem", "<none>", ""},
        {"indCanalVerde tiSim", [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.indCanalVerde = TIndicador::tiSim; },
         "infMDFe/ide/indCanalVerde", "1", ""},
        {"indCanalVerde tiNao", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/ide/indCanalVerde", "<none>", ""},
        {"51 loading cities, all written, one alert",
         [](TMDFe& m, TMDFeXmlWriter&) {
             Repetir(m.Ide.infMunCarrega, 50, [](TinfMunCarregaCollectionItem& c, int) {
                 c.cMunCarrega = 3550308;
                 c.xMunCarrega = "SAO PAULO";
             });
         },
         "", "", "ID:#20/infMunCarrega() - Número de ocorrências maior que o máximo permitido - Máximo 50.", 51,
         "infMunCarrega"},
        {"UFIni outside the table", [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.UFIni = "XX"; }, "infMDFe/ide/UFIni", "XX",
         "ID:#018/UFIni(Sigla da UF) - Conteúdo inválido."},
        {"an 11-digit issuer is a CPF", [](TMDFe& m, TMDFeXmlWriter&) { m.emit.CNPJCPF = "123.456.789-09"; },
         "infMDFe/emit/CPF", "12345678909", ""},
        {"an 11-digit issuer has no CNPJ", [](TMDFe& m, TMDFeXmlWriter&) { m.emit.CNPJCPF = kCPFMotorista; },
         "infMDFe/emit/CNPJ", "<none>", ""},
        {"13 characters are a CNPJ padded to 14",
         [](TMDFe& m, TMDFeXmlWriter&) { m.emit.CNPJCPF = "1222333000181"; }, "infMDFe/emit/CNPJ", "01222333000181",
         "ID:#26/CNPJ(CNPJ) - Conteúdo inválido."},
        {"an empty issuer is a CNPJ of zeros", [](TMDFe& m, TMDFeXmlWriter&) { m.emit.CNPJCPF = ""; },
         "infMDFe/emit/CNPJ", "00000000000000", "ID:#26/CNPJ(CNPJ) - Conteúdo inválido."},
        {"issuer IE ISENTO becomes an empty element", [](TMDFe& m, TMDFeXmlWriter&) { m.emit.IE = "ISENTO"; },
         "infMDFe/emit/IE", "", "ID:#26/IE(Inscrição Estadual) - Nenhum valor informado."},
        {"issuer IE with a wrong digit, checked",
         [](TMDFe& m, TMDFeXmlWriter& w) {
             m.emit.IE = "110.042.490-115";
             w.Opcoes().ValidarInscricoes = true;
         },
         "infMDFe/emit/IE", "110042490115", "ID:#26/IE(Inscrição Estadual) - Conteúdo inválido."},
        {"a street number of one digit, adjusted",
         [](TMDFe& m, TMDFeXmlWriter& w) {
             m.emit.enderEmit.nro = "7";
             w.Opcoes().AjustarTagNro = true;
         },
         "infMDFe/emit/enderEmit/nro", "007", ""},
        {"a city code with a wrong check digit", [](TMDFe& m, TMDFeXmlWriter&) { m.emit.enderEmit.cMun = 3550309; },
         "infMDFe/emit/enderEmit/cMun", "3550309", "ID:#29/cMun(Código IBGE do município) - Conteúdo inválido."},
    };
    for (const TCaso& caso : casos) Verificar(caso);
}

TEST(MDFeXmlWriterGrupos, Road)
{
    const TCaso casos[] = {
        {"nothing in infANTT writes no infANTT",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT = TinfANTT(); }, "infMDFe/infModal/rodo/infANTT", "<none>", ""},
        {"one CIOT is enough for infANTT",
         [](TMDFe& m, TMDFeXmlWriter&) {
             m.rodo.infANTT = TinfANTT();
             m.rodo.infANTT.infCIOT.New().CNPJCPF = kCNPJEmitente;
         },
         "infMDFe/infModal/rodo/infANTT/infCIOT/CNPJ", kCNPJEmitente, "", 0, "valePed"},
        {"only the road's vouchers leave an empty valePed in infANTT",
         [](TMDFe& m, TMDFeXmlWriter&) {
             m.rodo.infANTT.valePed = TvalePed();
             m.rodo.valePed.disp.New().CNPJForn = kCNPJContratante;
         },
         "infMDFe/infModal/rodo/infANTT/valePed", "", "", 0, "disp"},
        {"an 11-digit payer of a voucher is CPFPg",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.valePed.disp[0].CNPJPg = kCPFMotorista; },
         "infMDFe/infModal/rodo/infANTT/valePed/disp/CPFPg", kCPFMotorista, "", 0, "CNPJPg"},
        {"a 14-digit payer is CNPJPg", [](TMDFe&, TMDFeXmlWriter&) {},
         "infMDFe/infModal/rodo/infANTT/valePed/disp/CNPJPg", kCNPJEmitente, ""},
        {"a foreign contracting party writes idEstrangeiro instead of the document",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.infContratante[0].idEstrangeiro = "EX-998877"; },
         "infMDFe/infModal/rodo/infANTT/infContratante/CNPJ", "<none>", "", 1, "idEstrangeiro"},
        {"a contract without value writes no infContrato",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.infContratante[0].infContrato.vContratoGlobal = Currency(); },
         "infMDFe/infModal/rodo/infANTT/infContratante/infContrato", "<none>", ""},
        {"two payments, three instalments, the first 001", [](TMDFe&, TMDFeXmlWriter&) {},
         "infMDFe/infModal/rodo/infANTT/infPag/infPrazo/nParcela", "001", "", 3, "infPrazo"},
        {"instalment 7 is written 007",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.infPag[0].infPrazo[0].nParcela = 7; },
         "infMDFe/infModal/rodo/infANTT/infPag/infPrazo/nParcela", "007", ""},
        {"a payment in cash writes no instalments but keeps tpAntecip",
         [](TMDFe& m, TMDFeXmlWriter&) {
             for (TinfPagCollectionItem& p : m.rodo.infANTT.infPag) p.indPag = TIndPag::ipVista;
         },
         "infMDFe/infModal/rodo/infANTT/infPag/tpAntecip", "1", "", 0, "infPrazo"},
        {"PIX wins over the bank",
         [](TMDFe& m, TMDFeXmlWriter&) {
             TinfBanc& b = m.rodo.infANTT.infPag[0].infBanc;
             b.PIX = "11999998888";
             b.CNPJIPEF = kCNPJContratante;
         },
         "infMDFe/infModal/rodo/infANTT/infPag/infBanc/PIX", "11999998888", "", 0, "codBanco"},
        {"no way of paying gives empty bank and branch",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.infPag[0].infBanc = TinfBanc(); },
         "infMDFe/infModal/rodo/infANTT/infPag/infBanc/codBanco", "", "ID:#/codAgencia(Código da Agência) - Nenhum valor informado.", -1, "", 2},
        {"four trailers, all written, one alert",
         [](TMDFe& m, TMDFeXmlWriter&) {
             Repetir(m.rodo.veicReboque, 2, [](TveicReboqueCollectionItem& r, int i) {
                 r.placa = "REB3C3" + std::to_string(i);
                 r.tara = 4000;
                 r.capKG = 1;
             });
         },
         "", "", "ID:#15/veicReboque() - Número de ocorrências maior que o máximo permitido - Máximo 3.", 4, "veicReboque"},
        {"eleven drivers, all written, one alert",
         [](TMDFe& m, TMDFeXmlWriter&) {
             Repetir(m.rodo.veicTracao.condutor, 10, [](TcondutorCollectionItem& c, int) {
                 c.xNome = "MOTORISTA RESERVA";
                 c.CPF = kCPFMotorista;
             });
         },
         "", "", "ID:#18/condutor() - Número de ocorrências maior que o máximo permitido - Máximo 10.", 11, "condutor"},
        {"a trailer's capacity of 0 is still written",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.veicReboque[0].capKG = 0; }, "infMDFe/infModal/rodo/veicReboque/capKG",
         "0", ""},
        {"a vehicle without UF raises nothing", [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.veicTracao.UF = ""; },
         "infMDFe/infModal/rodo/veicTracao/UF", "<none>", ""},
        {"a vehicle of UF XX", [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.veicTracao.UF = "XX"; },
         "infMDFe/infModal/rodo/veicTracao/UF", "XX", "ID:#23/UF(Sigla da UF) - Conteúdo inválido."},
        {"an owner ISENTO stays ISENTO", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/infModal/rodo/veicTracao/prop/IE",
         "ISENTO", ""},
        {"an owner isento in lower case is digits, that is empty",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.veicTracao.prop.IE = "isento"; },
         "infMDFe/infModal/rodo/veicTracao/prop/IE", "", "ID:#15/IE(Inscrição Estadual) - Nenhum valor informado."},
        {"an owner without IE gets an empty element without alert",
         [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.veicTracao.prop.IE = ""; }, "infMDFe/infModal/rodo/veicTracao/prop/IE",
         "", ""},
    };
    for (const TCaso& caso : casos) Verificar(caso);
}

TEST(MDFeXmlWriterGrupos, OtherModalsAndDocuments)
{
    const std::string cte501 = ChaveDFe(57, 501), nfe7 = ChaveDFe(55, 7), mdfe900 = ChaveDFe(58, 900);
    const TCaso casos[] = {
        {"a carrier lists its CT-e and never the NF-e",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infDoc.infMunDescarga[0].infNFe.New().chNFe = ChaveDFe(55, 7); },
         "infMDFe/infDoc/infMunDescarga/infCTe/chCTe", cte501.c_str(), "", 0, "infNFe"},
        {"a carrier of its own cargo lists the NF-e and never the CT-e",
         [](TMDFe& m, TMDFeXmlWriter&) {
             m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
             m.infDoc.infMunDescarga[0].infNFe.New().chNFe = ChaveDFe(55, 7);
         },
         "infMDFe/infDoc/infMunDescarga/infNFe/chNFe", nfe7.c_str(), "", 0, "infCTe"},
        {"loading later lists no documents",
         [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.indCarregaPosterior = TIndicador::tiSim; },
         "infMDFe/ide/indCarregaPosterior", "1", "", 0, "infCTe"},
        {"a road manifest writes no carried MDF-e",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infDoc.infMunDescarga[0].infMDFeTransp.New().chMDFe = ChaveDFe(58, 9); },
         "", "", "", 0, "infMDFeTransp"},
        {"a CT-e key with a wrong check digit is written with an alert",
         [](TMDFe& m, TMDFeXmlWriter&) {
             std::string& k = m.infDoc.infMunDescarga[0].infCTe[1].chCTe;
             k.back() = k.back() == '9' ? '0' : static_cast<char>(k.back() + 1);
         },
         "", "", "ID:#049/chCTe(Chave de acesso do CT-e referenciado) - Conteúdo inválido.", 2, "chCTe"},
        {"partial delivery of a road manifest is not written",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infDoc.infMunDescarga[0].infCTe[0].infEntregaParcial.qtdTotal = 3; }, "", "",
         "", 0, "infEntregaParcial"},
        {"a cargo unit's apportioned 0 is written 0.00",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infDoc.infMunDescarga[0].infCTe[0].infUnidTransp[0].infUnidCarga[0].qtdRat = 0; },
         "infMDFe/infDoc/infMunDescarga/infCTe/infUnidTransp/infUnidCarga/qtdRat", "0.00", ""},
        {"a transport unit's apportioned 0 is left out",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infDoc.infMunDescarga[0].infCTe[0].infUnidTransp[0].qtdRat = 0; },
         "infMDFe/infDoc/infMunDescarga/infCTe/infUnidTransp/qtdRat", "<none>", ""},
        {"an insurance of the issuer has respSeg only",
         [](TMDFe& m, TMDFeXmlWriter&) { m.seg[0].respSeg = TRspSegMDFe::rsEmitente; }, "infMDFe/seg/infResp/CNPJ",
         "<none>", ""},
        {"own cargo with an insurer's name but no CNPJ has no infSeg",
         [](TMDFe& m, TMDFeXmlWriter&) {
             m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
             m.seg[0].CNPJ = "";
         },
         "infMDFe/seg/infSeg", "<none>", ""},
        {"endorsements go straight under seg", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/seg/nAver", "AV-0001", "", 2,
         "nAver"},
        {"only the loading CEP: an empty unloading place",
         [](TMDFe& m, TMDFeXmlWriter&) { m.prodPred.infLocalDescarrega.CEP = 0; },
         "infMDFe/prodPred/infLotacao/infLocalDescarrega", "", "", 2, "CEP"},  // the issuer's and the loading one
        {"latitude and longitude with six decimals",
         [](TMDFe& m, TMDFeXmlWriter&) {
             m.prodPred.infLocalCarrega = TinfLocal{0, -23.55052, -46.633308};
         },
         "infMDFe/prodPred/infLotacao/infLocalCarrega/longitude", "-46.633308", ""},
        {"no product, no prodPred", [](TMDFe& m, TMDFeXmlWriter&) { m.prodPred.xProd = ""; }, "infMDFe/prodPred",
         "<none>", ""},
        {"infAdic of blanks is not written",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infAdic.infCpl = "   "; }, "infMDFe/infAdic", "<none>", ""},
        {"infAdic with only infCpl omits infAdFisco", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/infAdic/infAdFisco",
         "<none>", ""},
        {"line breaks in infCpl become the break text",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infAdic.infCpl = "LINHA 1\r\nLINHA 2"; }, "infMDFe/infAdic/infCpl",
         "LINHA 1;LINHA 2", ""},
        {"eleven authorised readers, one alert",
         [](TMDFe& m, TMDFeXmlWriter&) {
             Repetir(m.autXML, 9, [](TautXMLCollectionItem& a, int) { a.CNPJCPF = kCNPJContratante; });
         },
         "", "", "ID:#304/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10.", 11, "autXML"},
        {"the totals as the model holds them", [](TMDFe& m, TMDFeXmlWriter&) { m.tot.qCTe = 0; }, "infMDFe/tot/qCarga",
         "1234.5678", "", 0, "qCTe"},
    };
    for (const TCaso& caso : casos) Verificar(caso);

    const TCaso aereo[] = {
        {"partial delivery of an air manifest", [](TMDFe&, TMDFeXmlWriter&) {},
         "infMDFe/infDoc/infMunDescarga/infCTe/infEntregaParcial/qtdParcial", "4.0000", ""},
        {"both quantities 0 write none",
         [](TMDFe& m, TMDFeXmlWriter&) { m.infDoc.infMunDescarga[0].infCTe[0].infEntregaParcial = TinfEntregaParcial(); },
         "", "", "", 0, "infEntregaParcial"},
        {"only the air group under infModal", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/infModal/aereo/dVoo",
         "2025-06-10", "", 0, "rodo"},
    };
    for (const TCaso& caso : aereo) Verificar(caso, PreencherMDFeAereo);

    const TCaso aquav[] = {
        {"a waterway manifest writes the carried MDF-e", [](TMDFe&, TMDFeXmlWriter&) {},
         "infMDFe/infDoc/infMunDescarga/infMDFeTransp/chMDFe", mdfe900.c_str(), ""},
        {"and does so whatever the issuer type and however late it loads",
         [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.indCarregaPosterior = TIndicador::tiSim; }, "", "", "", 1, "infMDFeTransp"},
    };
    for (const TCaso& caso : aquav) Verificar(caso, PreencherMDFeAquav);

    const TCaso ferrov[] = {
        {"wagon weights with three decimals in 3.00", [](TMDFe&, TMDFeXmlWriter&) {},
         "infMDFe/infModal/ferrov/vag/pesoR", "80.250", "", 2, "pesoBC"},
        {"a train without release time writes no dhTrem",
         [](TMDFe& m, TMDFeXmlWriter&) { m.ferrov.dhTrem = TDateTime(); }, "infMDFe/infModal/ferrov/trem/dhTrem", "<none>",
         ""},
        {"the release time with the offset", [](TMDFe&, TMDFeXmlWriter&) {}, "infMDFe/infModal/ferrov/trem/dhTrem",
         "2025-06-10T06:45:00-03:00", ""},
    };
    for (const TCaso& caso : ferrov) Verificar(caso, PreencherMDFeFerrov);
}

// --- Layout 1.00 ---------------------------------------------------------------------------------------------

namespace {

std::vector<std::string> Filhos(const TMDFeXmlWriter& w, const std::string& caminho)
{
    std::vector<std::string> nomes;
    xml::TXmlNode n = w.Document().Root().FindPath(caminho);
    for (xml::TXmlNode f : n.Children()) nomes.push_back(f.Name());
    return nomes;
}

void Para100(TMDFe& m)
{
    m.infMDFe.versao = 1.00;
    m.Ide.indCanalVerde = TIndicador::tiSim;
    m.rodo.RNTRC = "1234-5678";
    m.rodo.CIOT = "998877665544";
    TdispCollectionItem& d = m.rodo.valePed.disp.New();
    d.CNPJForn = kCNPJContratante;
    d.CNPJPg = kCNPJEmitente;
    d.nCompra = "55";
    d.vValePed = Currency(10);
}

}  // namespace

TEST(MDFeXmlWriterLayout100, RoadManifestElementByElement)
{
    TMDFe m;
    PreencherMDFeRodo(m);
    Para100(m);
    TMDFeXmlWriter w(m);
    w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
    w.IdCSRT = 1;
    w.CSRT = kCSRT;
    w.GerarXml();
    EXPECT_EQ(w.VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(Texto(w, "infMDFe@versao"), "1.00");
    EXPECT_EQ(Texto(w, "infMDFe/infModal@versaoModal"), "1.00");
    EXPECT_EQ(Filhos(w, "infMDFe"),
              (std::vector<std::string>{"ide", "emit", "infModal", "infDoc", "tot", "lacres", "autXML", "autXML", "infAdic"}))
        << "no seg, prodPred nor infRespTec";
    EXPECT_EQ(Filhos(w, "infMDFe/ide"),
              (std::vector<std::string>{"cUF", "tpAmb", "tpEmit", "mod", "serie", "nMDF", "cMDF", "cDV", "modal", "dhEmi",
                                        "tpEmis", "procEmi", "verProc", "UFIni", "UFFim", "infMunCarrega", "dhIniViagem"}))
        << "no tpTransp, no indicators";
    EXPECT_EQ(Texto(w, "infMDFe/ide/dhEmi"), "2025-06-10T08:30:00") << "no offset in 1.00";
    EXPECT_EQ(Texto(w, "infMDFe/ide/dhIniViagem"), "2025-06-10T14:00:00");
    EXPECT_EQ(Filhos(w, "infMDFe/infModal/rodo"),
              (std::vector<std::string>{"RNTRC", "CIOT", "veicTracao", "veicReboque", "veicReboque", "valePed"}))
        << "no infANTT, no lacRodo";
    EXPECT_EQ(Texto(w, "infMDFe/infModal/rodo/RNTRC"), "12345678");
    EXPECT_EQ(Filhos(w, "infMDFe/infModal/rodo/valePed/disp"), (std::vector<std::string>{"CNPJForn", "CNPJPg", "nCompra"}))
        << "the payer always CNPJPg, no value nor type";
    m.rodo.valePed.disp[0].CNPJPg = kCPFMotorista;
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infMDFe/infModal/rodo/valePed/disp/CNPJPg"), kCPFMotorista) << "even for a CPF, with its alert";
    EXPECT_NE(Alertas(w).find("ID:#26/CNPJPg"), std::string::npos) << Alertas(w);
    m.rodo.valePed.disp[0].CNPJPg = kCNPJEmitente;
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infMDFe/infModal/rodo/valePed/disp/CNPJPg"), kCNPJEmitente);
    EXPECT_EQ(Filhos(w, "infMDFe/infDoc/infMunDescarga/infCTe"), (std::vector<std::string>{"chCTe", "infUnidTransp"}))
        << "no indReentrega, no peri";
    EXPECT_EQ(Alertas(w), "") << Alertas(w);

    // The other 1.00 places: the waterway's agency instead of irin, no balsa, no empty transport
    // units; rail without weights; the train's time without offset.
    TMDFe a;
    PreencherMDFeAquav(a);
    Para100(a);
    a.aquav.CNPJAgeNav = kCNPJContratante;
    TMDFeXmlWriter wa(a);
    wa.GerarXml();
    EXPECT_EQ(Filhos(wa, "infMDFe/infModal/aquav"),
              (std::vector<std::string>{"CNPJAgeNav", "tpEmb", "cEmbar", "xEmbar", "nViag", "cPrtEmb", "cPrtDest",
                                        "infTermCarreg", "infTermDescarreg", "infEmbComb", "infUnidCargaVazia", "MMSI"}));
    EXPECT_EQ(Filhos(wa, "infMDFe/infModal/aquav/infEmbComb"), (std::vector<std::string>{"cEmbComb"}));
    EXPECT_EQ(Filhos(wa, "infMDFe/infDoc/infMunDescarga/infMDFeTransp"), (std::vector<std::string>{"chMDFe"}));

    TMDFe f;
    PreencherMDFeFerrov(f);
    Para100(f);
    TMDFeXmlWriter wf(f);
    wf.GerarXml();
    EXPECT_EQ(Filhos(wf, "infMDFe/infModal/ferrov/vag"), (std::vector<std::string>{"serie", "nVag", "nSeq", "TU"}));
    EXPECT_EQ(Texto(wf, "infMDFe/infModal/ferrov/trem/dhTrem"), "2025-06-10T06:45:00");

    // A version that is neither 1.00 nor 3.00 writes 1.00, but the weights follow "3.00 or higher".
    f.infMDFe.versao = 3.10;
    wf.GerarXml();
    EXPECT_EQ(wf.VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(Texto(wf, "infMDFe/infModal@versaoModal"), "1.00");
    EXPECT_EQ(Filhos(wf, "infMDFe/infModal/ferrov/vag").front(), "pesoBC");
}

}  // namespace mdfe_xml_writer_grupos_teste
