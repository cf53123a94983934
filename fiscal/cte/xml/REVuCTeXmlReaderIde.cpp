// The identification (ide with its takers, route and government purchase) and the complement.
#include "fiscal/cte/xml/REVuCTeXmlReader.h"

#include "fiscal/cte/xml/REVuCTeXmlReaderLeitura.h"

namespace cte {

using namespace leitura;

void TCTeXmlReader::LerIde(xml::TXmlNode g)
{
    if (!g) return;
    TIde& ide = m_cte->ide;
    ide.cUF = Inteiro(g, "cUF");
    ide.cCT = Inteiro(g, "cCT");
    ide.CFOP = InteiroTexto(g, "CFOP");
    ide.natOp = Texto(g, "natOp");
    ide.modelo = InteiroTexto(g, "mod");
    ide.serie = InteiroTexto(g, "serie");
    ide.nCT = Inteiro(g, "nCT");
    ide.dhEmi = Data(g, "dhEmi");
    ide.tpImp = StrToTREVuTipoImpressao(Texto(g, "tpImp"));
    ide.tpEmis = StrToTREVuTipoEmissao(Texto(g, "tpEmis"));
    ide.cDV = Inteiro(g, "cDV");
    ide.tpAmb = StrToTREVuTipoAmbiente(Texto(g, "tpAmb"));
    ide.tpCTe = Codigo(StrToTpCTe, g, "tpCTe");
    if (const std::string procEmi = Texto(g, "procEmi"); !procEmi.empty())
        ide.procEmi = StrToTREVuProcessoEmissao(procEmi);
    ide.verProc = Texto(g, "verProc");
    ide.indGlobalizado = Texto(g, "indGlobalizado") == "1" ? TIndicador::tiSim : TIndicador::tiNao;
    ide.refCTe = Texto(g, "refCTE");
    ide.cMunEnv = Inteiro(g, "cMunEnv");
    ide.xMunEnv = Texto(g, "xMunEnv");
    ide.UFEnv = Texto(g, "UFEnv");
    ide.modal = StrToTModal(Texto(g, "modal"));
    ide.tpServ = Codigo(StrToTpServ, g, "tpServ");
    ide.cMunIni = Inteiro(g, "cMunIni");
    ide.xMunIni = Texto(g, "xMunIni");
    ide.UFIni = Texto(g, "UFIni");
    ide.cMunFim = Inteiro(g, "cMunFim");
    ide.xMunFim = Texto(g, "xMunFim");
    ide.UFFim = Texto(g, "UFFim");
    if (const std::string retira = Texto(g, "retira"); !retira.empty()) {
        bool ok = false;
        ide.retira = StrToRetira(ok, retira);
    }
    ide.xDetRetira = Texto(g, "xDetRetira");
    ide.dhCont = Data(g, "dhCont");
    ide.xJust = Texto(g, "xJust");
    if (const std::string ind = Texto(g, "indIEToma"); !ind.empty()) ide.indIEToma = StrToTindIEDest(ind);
    ide.dhSaidaOrig = Data(g, "dhSaidaOrig");
    ide.dhChegadaDest = Data(g, "dhChegadaDest");

    LerGCompraGov(g);
    LerInfPercurso(g);
    LerToma3(g);
    LerToma4(g);
}

void TCTeXmlReader::LerToma3(xml::TXmlNode ide)
{
    // toma03 in layout 2.00, toma3 later, toma inside the GTV-e's ide.
    xml::TXmlNode g = Filho(ide, "toma03");
    if (!g) g = Filho(ide, "toma3");
    if (!g) g = Filho(ide, "toma");
    if (g) m_cte->ide.toma03.Toma = Codigo(StrToToma, g, "toma");
}

void TCTeXmlReader::LerToma4(xml::TXmlNode ide)
{
    xml::TXmlNode g = Filho(ide, "toma4");
    if (!g) g = Filho(ide, "tomaTerceiro");
    if (!g) return;
    TToma4& t = m_cte->ide.toma4;
    t.toma = Codigo(StrToToma, g, "toma");
    m_cte->ide.toma03.Toma = t.toma;
    t.CNPJCPF = ObterCNPJCPF(g);
    t.IE = Texto(g, "IE");
    t.xNome = Texto(g, "xNome");
    t.xFant = Texto(g, "xFant");
    t.fone = Texto(g, "fone");
    t.email = Texto(g, "email");
    LerEndereco(Filho(g, "enderToma"), t.enderToma);
}

void TCTeXmlReader::LerInfPercurso(xml::TXmlNode ide)
{
    TinfPercursoCollection& lista = m_cte->ide.infPercurso;
    lista.Clear();
    for (const xml::TXmlNode& n : Filhos(ide, "infPercurso")) lista.New().UFPer = Texto(n, "UFPer");
}

void TCTeXmlReader::LerGCompraGov(xml::TXmlNode ide)
{
    const xml::TXmlNode g = Filho(ide, "gCompraGov");
    if (!g) return;
    TgCompraGovReduzido& c = m_cte->ide.gCompraGov;
    c.tpEnteGov = StrToTtpEnteGov(Texto(g, "tpEnteGov"));
    c.pRedutor = Numero(g, "pRedutor");
    c.tpOperGov = StrToTtpOperGov(Texto(g, "tpOperGov"));
    c.refDFe.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "refDFeAnt"))
        c.refDFe.New().refDFeAnt = ObterConteudoTag(n, TREVuTipoCampo::tcStr).AsString();
}

void TCTeXmlReader::LerCompl(xml::TXmlNode g)
{
    if (!g) return;
    TCompl& c = m_cte->Compl;
    c.xCaracAd = Texto(g, "xCaracAd");
    c.xCaracSer = Texto(g, "xCaracSer");
    c.xEmi = Texto(g, "xEmi");
    c.origCalc = Texto(g, "origCalc");
    c.destCalc = Texto(g, "destCalc");
    c.xObs = Texto(g, "xObs");
    LerFluxo(Filho(g, "fluxo"));
    LerEntrega(Filho(g, "Entrega"));
    LerObsCont(g, "ObsCont", c.ObsCont);
    LerObsCont(g, "ObsFisco", c.ObsFisco);
}

void TCTeXmlReader::LerFluxo(xml::TXmlNode g)
{
    if (!g) return;
    TFluxo& f = m_cte->Compl.fluxo;
    f.xOrig = Texto(g, "xOrig");
    for (const xml::TXmlNode& n : Filhos(g, "pass")) f.pass.New().xPass = Texto(n, "xPass");
    f.xDest = Texto(g, "xDest");
    f.xRota = Texto(g, "xRota");
}

void TCTeXmlReader::LerEntrega(xml::TXmlNode g)
{
    if (!g) return;
    using enum TdcteTipoDataPeriodo;
    using enum TdcteTipoHorarioIntervalo;
    TEntrega& e = m_cte->Compl.Entrega;
    e.TipoData = tdNaoInformado;
    e.TipoHora = thNaoInformado;

    // The exact kind of date or time stays in the group's own tpPer or tpHor.
    if (const xml::TXmlNode d = Filho(g, "semData")) {
        e.TipoData = tdSemData;
        e.semData.tpPer = Codigo(StrToTpPer, d, "tpPer");
    } else if (const xml::TXmlNode d = Filho(g, "comData")) {
        e.TipoData = tdNaData;
        e.comData.tpPer = Codigo(StrToTpPer, d, "tpPer");
        e.comData.dProg = Data(d, "dProg");
    } else if (const xml::TXmlNode d = Filho(g, "noPeriodo")) {
        e.TipoData = tdNoPeriodo;
        e.noPeriodo.tpPer = Codigo(StrToTpPer, d, "tpPer");
        e.noPeriodo.dIni = Data(d, "dIni");
        e.noPeriodo.dFim = Data(d, "dFim");
    }

    if (const xml::TXmlNode h = Filho(g, "semHora")) {
        e.TipoHora = thSemHorario;
        e.semHora.tpHor = Codigo(StrToTpHor, h, "tpHor");
    } else if (const xml::TXmlNode h = Filho(g, "comHora")) {
        e.TipoHora = thNoHorario;
        e.comHora.tpHor = Codigo(StrToTpHor, h, "tpHor");
        e.comHora.hProg = Hora(h, "hProg");
    } else if (const xml::TXmlNode h = Filho(g, "noInter")) {
        e.TipoHora = thNoIntervalo;
        e.noInter.tpHor = Codigo(StrToTpHor, h, "tpHor");
        e.noInter.hIni = Hora(h, "hIni");
        e.noInter.hFim = Hora(h, "hFim");
    }
}

void TCTeXmlReader::LerObsCont(xml::TXmlNode grupo, std::string_view tag, TObsContCollection& lista)
{
    for (const xml::TXmlNode& n : Filhos(grupo, tag)) {
        TObsContCollectionItem& item = lista.New();
        item.xCampo = n.Attribute("xCampo");  // as written: the attribute is part of the key
        item.xTexto = Texto(n, "xTexto");
    }
}

}  // namespace cte
