// The identification (ide with its takers, the states crossed and the government purchase) and the
// complement (compl with the flow, the scheduled delivery and the remarks).
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

namespace {

// hh:mm:ss of a scheduled time, spelled out here rather than taken from the machine's settings.
std::string HoraProgramada(TDateTime t)
{
    return FormatDateTime("hh:nn:ss", t);
}

}  // namespace

void TCTeXmlWriter::GerarIde(xml::TXmlNode infCte)
{
    TIde& ide = m_cte.ide;
    const bool cte = Modelo(TModeloCTe::moCTe);
    const bool os = Modelo(TModeloCTe::moCTeOS);
    const bool gtve = Modelo(TModeloCTe::moGTVe);
    const bool simp = Modelo(TModeloCTe::moCTeSimp);
    const bool v200 = Versao(TVersaoCTe::ve200);
    xml::TXmlNode g = Grupo(infCte, "ide");

    AddNode(g, tcInt, "#005", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
    if (!ValidarCodigoUF(ide.cUF)) wAlerta("#005", "cUF", "Código IBGE da UF", kAlertaInvalido);
    AddNode(g, tcInt, "#006", "cCT", 8, 8, 1, ide.cCT, "Código do Documento Fiscal");
    AddNode(g, tcInt, "#007", "CFOP", 4, 4, 1, ide.CFOP, "CFOP");
    AddNode(g, tcStr, "#008", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (v200) AddNode(g, tcStr, "#009", "forPag", 1, 1, 1, ForPagToStr(ide.forPag), "Indicador da forma de pagamento");
    AddNode(g, tcInt, "#010", "mod", 2, 2, 1, ide.modelo, "");
    AddNode(g, tcInt, "#011", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
    AddNode(g, tcInt, "#012", "nCT", 1, 9, 1, ide.nCT, "Numero do Documento Fiscal");
    if (v200)
        AddNode(g, tcDatHor, "#013", "dhEmi", 19, 19, 1, ide.dhEmi, "Data de emissão");
    else
        AddNode(g, tcStr, "#013", "dhEmi", 25, 25, 1, DataHoraComFuso(ide.dhEmi, ide.cUF), "Data de emissão");
    AddNode(g, tcStr, "#014", "tpImp", 1, 1, 1, TREVuTipoImpressaoToStr(ide.tpImp),
            "Formato de Impressão do Documento Auxiliar");
    AddNode(g, tcStr, "#015", "tpEmis", 1, 1, 1, TpEmisDFeToStr(ide.tpEmis), "Tipo de Emissão");
    AddNode(g, tcInt, "#016", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    AddNode(g, tcStr, "#017", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
    AddNode(g, tcStr, "#018", "tpCTe", 1, 1, 1, TpCTeToStr(ide.tpCTe), "Tipo do Conhecimento");
    if (!gtve)
        AddNode(g, tcStr, "#019", "procEmi", 1, 1, 1, TREVuProcessoEmissaoToStr(ide.procEmi),
                "Processo de emissão do DF-e");
    AddNode(g, tcStr, "#020", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
    if (!v200 && cte && ide.indGlobalizado == TIndicador::tiSim)
        AddNode(g, tcStr, "#020", "indGlobalizado", 1, 1, 1, "1", "Indicador de CT-e Globalizado");
    if (v200) {
        const std::string ref = OnlyNumber(ide.refCTe);
        AddNode(g, tcStr, "#021", "refCTE", 44, 44, 0, ref, "Chave de acesso do CT-e referenciado");
        if (!ref.empty() && !ValidarChave(ref))
            wAlerta("#021", "refCTE", "Chave de acesso do CT-e referenciado", kAlertaInvalido);
    }

    constexpr std::string_view kMunEmissao = "Código do Município onde o CT-e está sendo emitido";
    AddNode(g, tcInt, "#022", "cMunEnv", 7, 7, 1, ide.cMunEnv, kMunEmissao);
    if (!ValidarCodigoMunicipio(ide.cMunEnv)) wAlerta("#022", "cMunEnv", kMunEmissao, kAlertaInvalido);
    AddNode(g, tcStr, "#023", "xMunEnv", 2, 60, 1, ide.xMunEnv, "Nome do município");
    AddNode(g, tcStr, "#024", "UFEnv", 2, 2, 1, ide.UFEnv, "Sigla da UF");
    if (!ValidarSiglaUF(ide.UFEnv)) wAlerta("#024", "UFEnv", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#025", "modal", 2, 2, 1, TpModalToStr(ide.modal), "Tipo de Modal");
    AddNode(g, tcStr, "#026", "tpServ", 1, 1, 1, TpServToStr(ide.tpServ), "Tipo do Serviço");
    if (!v200 && os)
        AddNode(g, tcStr, "#027", "indIEToma", 1, 1, 1, TindIEDestToStr(ide.indIEToma), "Indicador de I.E. do tomador");

    if (simp) {
        AddNode(g, tcStr, "#028", "UFIni", 2, 2, 1, ide.UFIni, "Sigla da UF");
        if (!ValidarSiglaUF(ide.UFIni)) wAlerta("#028", "UFIni", "Sigla da UF", kAlertaInvalido);
        AddNode(g, tcStr, "#029", "UFFim", 2, 2, 1, ide.UFFim, "Sigla da UF");
        if (!ValidarSiglaUF(ide.UFFim)) wAlerta("#029", "UFFim", "Sigla da UF", kAlertaInvalido);
    }
    if (cte || os) {
        // The CT-e OS may leave the journey's ends out; the CT-e must give them.
        const int occ = cte ? 1 : 0;
        AddNode(g, tcInt, "#028", "cMunIni", 7, 7, occ, ide.cMunIni, kMunEmissao);
        AddNode(g, tcStr, "#029", "xMunIni", 2, 60, occ, ide.xMunIni, "Nome do município");
        AddNode(g, tcStr, "#030", "UFIni", 2, 2, occ, ide.UFIni, "Sigla da UF");
        AddNode(g, tcInt, "#031", "cMunFim", 7, 7, occ, ide.cMunFim, kMunEmissao);
        AddNode(g, tcStr, "#032", "xMunFim", 2, 60, occ, ide.xMunFim, "Nome do município");
        AddNode(g, tcStr, "#033", "UFFim", 2, 2, occ, ide.UFFim, "Sigla da UF");
        if (cte) {
            if (!ValidarCodigoMunicipio(ide.cMunIni)) wAlerta("#028", "cMunIni", kMunEmissao, kAlertaInvalido);
            if (!ValidarSiglaUF(ide.UFIni)) wAlerta("#030", "UFIni", "Sigla da UF", kAlertaInvalido);
            if (!ValidarCodigoMunicipio(ide.cMunFim)) wAlerta("#031", "cMunFim", kMunEmissao, kAlertaInvalido);
            if (!ValidarSiglaUF(ide.UFFim)) wAlerta("#033", "UFFim", "Sigla da UF", kAlertaInvalido);
        }
    }
    if (cte || simp) {
        AddNode(g, tcStr, "#034", "retira", 1, 1, 1, RetiraToStr(ide.retira), "Recebedor retira na Filial?");
        AddNode(g, tcStr, "#035", "xDetRetira", 1, 160, 0, ide.xDetRetira, "Detalhes da Retirada");
    }
    if (!v200 && (cte || gtve))
        AddNode(g, tcStr, "#036", "indIEToma", 1, 1, 1, TindIEDestToStr(ide.indIEToma), "Indicador de I.E. do tomador");
    if (gtve) {
        AddNode(g, tcStr, "#037", "dhSaidaOrig", 25, 25, 1, DataHoraComFuso(ide.dhSaidaOrig, ide.cUF), "Data de emissão");
        AddNode(g, tcStr, "#038", "dhChegadaDest", 25, 25, 1, DataHoraComFuso(ide.dhChegadaDest, ide.cUF),
                "Data de emissão");
    }
    if (cte || gtve) {
        GerarToma3(g);
        GerarToma4(g);
    }
    if (os) GerarInfPercurso(g);
    if (ide.tpEmis == TREVuTipoEmissao::teFSDA) {
        if (v200)
            AddNode(g, tcDatHor, "#057", "dhCont", 19, 19, 1, ide.dhCont, "Data e Hora da entrada em contingência");
        else
            AddNode(g, tcStr, "#057", "dhCont", 25, 25, 1, DataHoraComFuso(ide.dhCont, ide.cUF),
                    "Data e Hora da entrada em contingência");
        AddNode(g, tcStr, "#058", "xJust", 15, 256, 1, ide.xJust, "Justificativa da entrada em contingência");
    }
    if (ide.gCompraGov.pRedutor > 0) GerarGCompraGov(g);
}

void TCTeXmlWriter::GerarToma3(xml::TXmlNode ide)
{
    if (!Trim(m_cte.ide.toma4.xNome).empty()) return;
    std::string_view nome = Modelo(TModeloCTe::moGTVe) ? "toma" : "toma3";
    if (Versao(TVersaoCTe::ve200)) nome = "toma03";
    xml::TXmlNode g = Grupo(ide, nome);
    AddNode(g, tcStr, "#036", "toma", 1, 1, 1, TomaToStr(m_cte.ide.toma03.Toma), "Tomador do Serviço");
}

void TCTeXmlWriter::GerarToma4(xml::TXmlNode ide)
{
    TToma4& t = m_cte.ide.toma4;
    if (Trim(t.IE).empty() && Trim(t.xNome).empty()) return;
    if (t.enderToma.cPais == 0) t.enderToma.cPais = 1058;
    xml::TXmlNode g = Grupo(ide, Modelo(TModeloCTe::moGTVe) ? "tomaTerceiro" : "toma4");
    AddNode(g, tcStr, "#038", "toma", 1, 1, 1, TomaToStr(t.toma), "Tomador do Serviço");
    GerarCNPJCPFParte(g, "#039", "#040", t.CNPJCPF, t.enderToma.cPais);
    GerarIE(g, t.IE, t.enderToma.UF);
    AddNode(g, tcStr, "#042", "xNome", 2, 60, 1, t.xNome, "Razão social ou Nome");
    AddNode(g, tcStr, "#043", "xFant", 2, 60, 0, t.xFant, "Nome fantasia");
    AddNode(g, tcStr, "#044", "fone", 7, 12, 0, OnlyNumber(t.fone), "Telefone");
    GerarEndereco(g, "enderToma", t.enderToma);
    AddNode(g, tcStr, "#056", "email", 1, 60, 0, t.email, "Endereço de E-mail");
}

void TCTeXmlWriter::GerarInfPercurso(xml::TXmlNode ide)
{
    const TinfPercursoCollection& lista = m_cte.ide.infPercurso;
    for (const TinfPercursoCollectionItem& item : lista) {
        xml::TXmlNode g = Grupo(ide, "infPercurso");
        AddNode(g, tcStr, "#024", "UFPer", 2, 2, 1, item.UFPer, "Sigla da UF do percurso do veículo");
    }
    AlertaLimiteOcorrencias(lista.Count(), 10, "#023", "infPercurso", "");
}

void TCTeXmlWriter::GerarGCompraGov(xml::TXmlNode ide)
{
    const TgCompraGovReduzido& c = m_cte.ide.gCompraGov;
    xml::TXmlNode g = Grupo(ide, "gCompraGov");
    AddNode(g, tcStr, "B32", "tpEnteGov", 1, 1, 1, TtpEnteGovToStr(c.tpEnteGov), "Tipo de Ente governamental");
    AddNode(g, tcDe4, "B33", "pRedutor", 1, 7, 1, c.pRedutor,
            "Percentual de redução de aliquota em compra governamental");
    AddNode(g, tcStr, "B34", "tpOperGov", 1, 1, 1, TtpOperGovToStr(c.tpOperGov),
            "Tipo de Operação com o ente governamental");
    for (const TrefDFeCollectionItem& ref : c.refDFe)
        AddNode(g, tcStr, "B35", "refDFeAnt", 44, 44, 1, ref.refDFeAnt, "Chave do DFe");
}

// --- compl ---------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarCompl(xml::TXmlNode infCte)
{
    const TCompl& c = m_cte.Compl;
    const bool cte = Modelo(TModeloCTe::moCTe);
    const bool gtve = Modelo(TModeloCTe::moGTVe);
    const bool simp = Modelo(TModeloCTe::moCTeSimp);
    const auto cheio = [](const std::string& s) { return !Trim(s).empty(); };
    const bool fluxo = cheio(c.fluxo.xOrig) || c.fluxo.pass.Count() > 0 || cheio(c.fluxo.xDest) || cheio(c.fluxo.xRota);
    const bool entrega = c.Entrega.TipoData != TdcteTipoDataPeriodo::tdNaoInformado &&
                         c.Entrega.TipoHora != TdcteTipoHorarioIntervalo::thNaoInformado;

    // The group is left out when nothing its model writes holds a value.
    bool algo = cheio(c.xCaracAd) || cheio(c.xCaracSer) || cheio(c.xObs) || c.ObsCont.Count() > 0 ||
                c.ObsFisco.Count() > 0;
    if (!simp) algo = algo || cheio(c.xEmi);
    if (!gtve) algo = algo || fluxo;
    if (cte) algo = algo || cheio(c.origCalc) || cheio(c.destCalc) || entrega;
    if (!algo) return;

    xml::TXmlNode g = Grupo(infCte, "compl");
    AddNode(g, tcStr, "#060", "xCaracAd", 1, 15, 0, c.xCaracAd, "Caracteristica adicional do transporte");
    AddNode(g, tcStr, "#061", "xCaracSer", 1, 30, 0, c.xCaracSer, "Caracteristica adicional do serviço");
    if (!simp) AddNode(g, tcStr, "#062", "xEmi", 1, 20, 0, c.xEmi, "Funcionário emissor do CTe");
    if (!gtve && fluxo) GerarFluxo(g);
    if (cte && entrega) GerarEntrega(g);
    if (cte) {
        AddNode(g, tcStr, "#063", "origCalc", 2, 40, 0, c.origCalc, "Município origem para efeito de cálculo do frete");
        AddNode(g, tcStr, "#064", "destCalc", 2, 40, 0, c.destCalc, "Município destino para efeito de cálculo do frete");
        AddNode(g, tcStr, "#065", "xObs", 1, 2000, 0, c.xObs, "Observações Gerais");
    } else {
        AddNode(g, tcStr, "#063", "xObs", 1, 2000, 0, c.xObs, "Observações Gerais");
    }
    GerarObsCont(g, c.ObsCont, "ObsCont", "Observações de interesse do Contribuite");
    GerarObsCont(g, c.ObsFisco, "ObsFisco", "Observações de interesse do Fisco");
}

void TCTeXmlWriter::GerarFluxo(xml::TXmlNode grupoCompl)
{
    const TFluxo& f = m_cte.Compl.fluxo;
    xml::TXmlNode g = Grupo(grupoCompl, "fluxo");
    AddNode(g, tcStr, "#064", "xOrig", 1, 60, 0, f.xOrig, "Sigla ou código interno de Origem");
    for (const TPassCollectionItem& p : f.pass) {
        xml::TXmlNode pass = Grupo(g, "pass");
        AddNode(pass, tcStr, "#066", "xPass", 1, 15, 1, p.xPass, "Sigla ou código interno da Passagem");
    }
    AlertaLimiteOcorrencias(f.pass.Count(), 990, "#065", "pass", "");
    AddNode(g, tcStr, "#067", "xDest", 1, 60, 0, f.xDest, "Sigla ou código interno do Destino");
    AddNode(g, tcStr, "#068", "xRota", 1, 10, 0, f.xRota, "Código da Rota de Entrega");
}

void TCTeXmlWriter::GerarEntrega(xml::TXmlNode grupoCompl)
{
    using enum TdcteTipoDataPeriodo;
    using enum TdcteTipoHorarioIntervalo;
    const TEntrega& e = m_cte.Compl.Entrega;
    constexpr std::string_view kPer = "Tipo de data/período programado para entrega";
    constexpr std::string_view kHor = "Tipo de hora para entrega";
    xml::TXmlNode g = Grupo(grupoCompl, "Entrega");

    switch (e.TipoData) {
    case tdSemData: {
        xml::TXmlNode d = Grupo(g, "semData");
        AddNode(d, tcStr, "#071", "tpPer", 1, 1, 1, TpPerToStr(e.semData.tpPer), kPer);
        break;
    }
    case tdNaData:
    case tdAteData:
    case tdApartirData: {
        xml::TXmlNode d = Grupo(g, "comData");
        AddNode(d, tcStr, "#073", "tpPer", 1, 1, 1, TpPerToStr(e.comData.tpPer), kPer);
        AddNode(d, tcDat, "#074", "dProg", 10, 10, 1, e.comData.dProg, "Data programada");
        break;
    }
    case tdNoPeriodo: {
        xml::TXmlNode d = Grupo(g, "noPeriodo");
        AddNode(d, tcStr, "#076", "tpPer", 1, 1, 1, TpPerToStr(e.noPeriodo.tpPer), kPer);
        AddNode(d, tcDat, "#077", "dIni", 10, 10, 1, e.noPeriodo.dIni, "Data inicial");
        AddNode(d, tcDat, "#078", "dFim", 10, 10, 1, e.noPeriodo.dFim, "Data final");
        break;
    }
    case tdNaoInformado: break;
    }

    switch (e.TipoHora) {
    case thSemHorario: {
        xml::TXmlNode h = Grupo(g, "semHora");
        AddNode(h, tcStr, "#080", "tpHor", 1, 1, 1, TpHorToStr(e.semHora.tpHor), kHor);
        break;
    }
    case thNoHorario:
    case thAteHorario:
    case thApartirHorario: {
        xml::TXmlNode h = Grupo(g, "comHora");
        AddNode(h, tcStr, "#082", "tpHor", 1, 1, 1, TpHorToStr(e.comHora.tpHor), kHor);
        AddNode(h, tcStr, "#083", "hProg", 8, 8, 1, HoraProgramada(e.comHora.hProg), "Hora programada");
        break;
    }
    case thNoIntervalo: {
        xml::TXmlNode h = Grupo(g, "noInter");
        AddNode(h, tcStr, "#085", "tpHor", 1, 1, 1, TpHorToStr(e.noInter.tpHor), kHor);
        AddNode(h, tcStr, "#086", "hIni", 8, 8, 1, HoraProgramada(e.noInter.hIni), "Hora inicial");
        AddNode(h, tcStr, "#087", "hFim", 8, 8, 1, HoraProgramada(e.noInter.hFim), "Hora final");
        break;
    }
    case thNaoInformado: break;
    }
}

void TCTeXmlWriter::GerarObsCont(xml::TXmlNode grupoCompl, const TObsContCollection& lista, std::string_view tag,
                                 std::string_view descricao)
{
    for (const TObsContCollectionItem& item : lista) {
        xml::TXmlNode g = Grupo(grupoCompl, tag);
        g.SetAttribute("xCampo", item.xCampo);
        const std::string campo = Trim(item.xCampo);
        if (Length(campo) > 20)
            wAlerta("ZO5", "xCampo", "Identificação do Campo", kAlertaMaior);
        else if (campo.empty())
            wAlerta("ZO5", "xCampo", "Identificação do Campo", kAlertaVazio);
        AddNode(g, tcStr, "Z06", "xTexto", 1, 160, 1, item.xTexto, "Conteúdo do Campo");
    }
    AlertaLimiteOcorrencias(lista.Count(), 10, "F01", tag, descricao);
}

}  // namespace cte
