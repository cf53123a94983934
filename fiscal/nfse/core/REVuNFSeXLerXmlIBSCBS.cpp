// The IBS/CBS groups of the national layout as the reader base reads them: from XML (children found
// by local name whatever their prefix) and from the sections of the INI interchange file.
#include "fiscal/nfse/core/REVuNFSeXLerXml.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/SysUtils.h"

namespace nfse {

namespace {

const TTabelasReferencia& Tabelas()
{
    static const TTabelasReferencia t = LerTabelasReferencia(PastaTabelasReferencia(nullptr));
    return t;
}

// The central bank code of alpha-2 code `sigla`: the code table first, then the country table,
// which carries the alpha-2 code of each country too (the code table is not always shipped).
int CodigoDoPais(std::string_view sigla)
{
    if (const int codigo = SiglaPaisToCodigoPais(Tabelas(), sigla)) return codigo;
    for (const TPaisBACEN& p : Tabelas().Paises)
        if (!sigla.empty() && p.Sigla == sigla) return p.Codigo;
    return 0;
}

}  // namespace

// The typed reads of one child of a node (a missing child reads as "", 0 or no date).
#define TXT(no, nome) ObterConteudo((no).FindChild(nome), TREVuTipoCampo::tcStr).AsString()
#define INT(no, nome) ObterConteudo((no).FindChild(nome), TREVuTipoCampo::tcInt).AsInteger()
#define DEC(no, nome) ObterConteudo((no).FindChild(nome), TREVuTipoCampo::tcDe2).AsFloat()
#define CUR(no, nome) ObterConteudo((no).FindChild(nome), TREVuTipoCampo::tcDe2).AsCurrency()
#define DAT(no, nome) ObterConteudo((no).FindChild(nome), TREVuTipoCampo::tcDat).AsDateTime()

void TNFSeRClass::LerXmlIBSCBS(xml::TXmlNode no, TIBSCBSDPS& g)
{
    if (!no) return;
    const std::string fin = TXT(no, "finNFSe");
    if (!fin.empty()) g.finNFSe = StrTofinNFSe(fin);
    g.indFinal = StrToindFinal(TXT(no, "indFinal"));
    g.cIndOp = TXT(no, "cIndOp");
    g.tpOper = StrTotpOperGovNFSe(TXT(no, "tpOper"));
    if (xml::TXmlNode ref = no.FindChild("gRefNFSe")) LerXmlgRefNFSe(ref, g.gRefNFSe);
    g.tpEnteGov = StrToTtpEnteGov(TXT(no, "tpEnteGov"));
    const std::string dest = TXT(no, "indDest");
    if (!dest.empty()) g.indDest = StrToindDest(dest);
    if (xml::TXmlNode d = no.FindChild("dest")) LerXmlDestinatario(d, g.dest);
    if (xml::TXmlNode m = no.FindChild("imovel")) LerXmlImovel(m, g.imovel);
    if (xml::TXmlNode v = no.FindChild("valores")) LerXmlValoresTrib(v, g.valores);
}

void TNFSeRClass::LerXmlgRefNFSe(xml::TXmlNode no, TgRefNFSeCollection& refs)
{
    for (xml::TXmlNode r : no.Children("refNFSe")) refs.New().refNFSe = ObterConteudo(r, TREVuTipoCampo::tcStr).AsString();
}

void TNFSeRClass::LerXmlDestinatario(xml::TXmlNode no, TDadosdaPessoa& d)
{
    d.CNPJCPF = ObterCNPJCPF(no);
    d.NIF = TXT(no, "NIF");
    bool ok = false;
    d.cNaoNIF = StrToNaoNIF(ok, TXT(no, "cNaoNIF"));
    if (!ok) d.cNaoNIF = TNaoNIF::tnnNaoInformado;
    d.xNome = TXT(no, "xNome");
    if (xml::TXmlNode e = no.FindChild("end")) LerXmlEnderecoDestinatario(e, d.ender);
    d.fone = TXT(no, "fone");
    d.email = TXT(no, "email");
}

void TNFSeRClass::LerXmlEnderecoDestinatario(xml::TXmlNode no, Tender& e)
{
    if (xml::TXmlNode nac = no.FindChild("endNac")) {
        e.endNac.cMun = INT(nac, "cMun");
        e.endNac.CEP = TXT(nac, "CEP");
    }
    if (xml::TXmlNode ext = no.FindChild("endExt")) {
        e.endExt.cPais = CodigoDoPais(TXT(ext, "cPais"));
        e.endExt.cEndPost = TXT(ext, "cEndPost");
        e.endExt.xCidade = TXT(ext, "xCidade");
        e.endExt.xEstProvReg = TXT(ext, "xEstProvReg");
    }
    e.xLgr = TXT(no, "xLgr");
    e.nro = TXT(no, "nro");
    e.xCpl = TXT(no, "xCpl");
    e.xBairro = TXT(no, "xBairro");
}

void TNFSeRClass::LerXmlImovel(xml::TXmlNode no, TDadosimovel& m)
{
    m.inscImobFisc = TXT(no, "inscImobFisc");
    m.cCIB = TXT(no, "cCIB");
    if (xml::TXmlNode e = no.FindChild("end")) LerXmlEnderecoImovel(e, m.ender);
}

void TNFSeRClass::LerXmlEnderecoImovel(xml::TXmlNode no, TenderImovel& e)
{
    e.CEP = TXT(no, "CEP");
    if (xml::TXmlNode ext = no.FindChild("endExt")) {
        e.endExt.cEndPost = TXT(ext, "cEndPost");
        e.endExt.xCidade = TXT(ext, "xCidade");
        e.endExt.xEstProvReg = TXT(ext, "xEstProvReg");
    }
    e.xLgr = TXT(no, "xLgr");
    e.nro = TXT(no, "nro");
    e.xCpl = TXT(no, "xCpl");
    e.xBairro = TXT(no, "xBairro");
}

void TNFSeRClass::LerXmlValoresTrib(xml::TXmlNode no, Tvalorestrib& v)
{
    if (xml::TXmlNode g = no.FindChild("gReeRepRes")) LerXmlgReeRepRes(g, v.gReeRepRes);
    if (xml::TXmlNode t = no.FindChild("trib")) LerXmlTrib(t, v.trib);
}

void TNFSeRClass::LerXmlgReeRepRes(xml::TXmlNode no, TgReeRepRes& g)
{
    for (xml::TXmlNode d : no.Children("documentos")) {
        TdocumentosCollectionItem& doc = g.documentos.New();
        if (xml::TXmlNode n = d.FindChild("dFeNacional")) LerXmldFeNacional(n, doc.dFeNacional);
        if (xml::TXmlNode n = d.FindChild("docFiscalOutro")) LerXmldocFiscalOutro(n, doc.docFiscalOutro);
        if (xml::TXmlNode n = d.FindChild("docOutro")) LerXmldocOutro(n, doc.docOutro);
        if (xml::TXmlNode n = d.FindChild("fornec")) LerXmlfornec(n, doc.fornec);
        doc.dtEmiDoc = DAT(d, "dtEmiDoc");
        doc.dtCompDoc = DAT(d, "dtCompDoc");
        const std::string tp = TXT(d, "tpReeRepRes");
        doc.tpReeRepRes = tp.empty() ? TtpReeRepRes::trrr01 : StrTotpReeRepRes(tp);
        doc.xTpReeRepRes = TXT(d, "xTpReeRepRes");
        doc.vlrReeRepRes = CUR(d, "vlrReeRepRes");
    }
}

void TNFSeRClass::LerXmldFeNacional(xml::TXmlNode no, TdFeNacional& d)
{
    d.tipoChaveDFe = StrTotipoChaveDFe(TXT(no, "tipoChaveDFe"));
    d.xtipoChaveDFe = TXT(no, "xTipoChaveDFe");
    d.ChaveDFe = TXT(no, "chaveDFe");
}

void TNFSeRClass::LerXmldocFiscalOutro(xml::TXmlNode no, TdocFiscalOutro& d)
{
    d.cMunDocFiscal = INT(no, "cMunDocFiscal");
    d.nDocFiscal = TXT(no, "nDocFiscal");
    d.xDocFiscal = TXT(no, "xDocFiscal");
}

void TNFSeRClass::LerXmldocOutro(xml::TXmlNode no, TdocOutro& d)
{
    d.nDoc = TXT(no, "nDoc");
    d.xDoc = TXT(no, "xDoc");
}

void TNFSeRClass::LerXmlfornec(xml::TXmlNode no, Tfornec& f)
{
    f.CNPJCPF = ObterCNPJCPF(no);
    f.NIF = TXT(no, "NIF");
    bool ok = false;
    f.cNaoNIF = StrToNaoNIF(ok, TXT(no, "cNaoNIF"));
    if (!ok) f.cNaoNIF = TNaoNIF::tnnNaoInformado;
    f.xNome = TXT(no, "xNome");
}

void TNFSeRClass::LerXmlTrib(xml::TXmlNode no, Ttrib& t)
{
    if (xml::TXmlNode g = no.FindChild("gIBSCBS")) LerXmlgIBSCBS(g, t.gIBSCBS);
}

void TNFSeRClass::LerXmlgIBSCBS(xml::TXmlNode no, TgIBSCBS& g)
{
    // "CST" whatever name the writer's layout gave it.
    g.CST = StrToTCSTIBSCBS(TXT(no, "CST"));
    g.cCredPres = StrToTcCredPres(TXT(no, "cCredPres"));
    g.cClassTrib = TXT(no, "cClassTrib");
    if (xml::TXmlNode r = no.FindChild("gTribRegular")) LerXmlgTribRegular(r, g.gTribRegular);
    if (xml::TXmlNode d = no.FindChild("gDif")) LerXmlgDif(d, g.gDif);
}

void TNFSeRClass::LerXmlgTribRegular(xml::TXmlNode no, TgTribRegular& g)
{
    g.CSTReg = StrToTCSTIBSCBS(TXT(no, "CSTReg"));
    g.cClassTribReg = TXT(no, "cClassTribReg");
}

void TNFSeRClass::LerXmlgDif(xml::TXmlNode no, TgDif& g)
{
    g.pDifUF = DEC(no, "pDifUF");
    g.pDifMun = DEC(no, "pDifMun");
    g.pDifCBS = DEC(no, "pDifCBS");
}

void TNFSeRClass::LerXmlIBSCBSNFSe(xml::TXmlNode no)
{
    if (!no) return;
    TIBSCBSNfse& r = NFSe->infNFSe.IBSCBS;
    r.cLocalidadeIncid = INT(no, "cLocalidadeIncid");
    r.xLocalidadeIncid = TXT(no, "xLocalidadeIncid");
    ObterNomeMunicipioUF(r.cLocalidadeIncid, r.UFLocalidadeIncid);
    r.pRedutor = DEC(no, "pRedutor");
    if (xml::TXmlNode v = no.FindChild("valores")) {
        r.valores.vBC = CUR(v, "vBC");
        r.valores.vCalcReeRepRes = CUR(v, "vCalcReeRepRes");
        if (xml::TXmlNode uf = v.FindChild("uf")) {
            r.valores.uf.pIBSUF = DEC(uf, "pIBSUF");
            r.valores.uf.pRedAliqUF = DEC(uf, "pRedAliqUF");
            r.valores.uf.pAliqEfetUF = DEC(uf, "pAliqEfetUF");
        }
        if (xml::TXmlNode mun = v.FindChild("mun")) {
            r.valores.mun.pIBSMun = DEC(mun, "pIBSMun");
            r.valores.mun.pRedAliqMun = DEC(mun, "pRedAliqMun");
            r.valores.mun.pAliqEfetMun = DEC(mun, "pAliqEfetMun");
        }
        if (xml::TXmlNode fed = v.FindChild("fed")) {
            r.valores.fed.pCBS = DEC(fed, "pCBS");
            r.valores.fed.pRedAliqCBS = DEC(fed, "pRedAliqCBS");
            r.valores.fed.pAliqEfetCBS = DEC(fed, "pAliqEfetCBS");
        }
    }
    if (xml::TXmlNode t = no.FindChild("totCIBS")) {
        TtotCIBS& tot = r.totCIBS;
        tot.vTotNF = CUR(t, "vTotNF");
        if (xml::TXmlNode g = t.FindChild("gTribRegular")) {
            tot.gTribRegular.pAliqEfeRegIBSUF = DEC(g, "pAliqEfeRegIBSUF");
            tot.gTribRegular.vTribRegIBSUF = CUR(g, "vTribRegIBSUF");
            tot.gTribRegular.pAliqEfeRegIBSMun = DEC(g, "pAliqEfeRegIBSMun");
            tot.gTribRegular.vTribRegIBSMun = CUR(g, "vTribRegIBSMun");
            tot.gTribRegular.pAliqEfeRegCBS = DEC(g, "pAliqEfeRegCBS");
            tot.gTribRegular.vTribRegCBS = CUR(g, "vTribRegCBS");
        }
        if (xml::TXmlNode g = t.FindChild("gTribCompraGov")) {
            tot.gTribCompraGov.pIBSUF = DEC(g, "pIBSUF");
            tot.gTribCompraGov.vIBSUF = CUR(g, "vIBSUF");
            tot.gTribCompraGov.pIBSMun = DEC(g, "pIBSMun");
            tot.gTribCompraGov.vIBSMun = CUR(g, "vIBSMun");
            tot.gTribCompraGov.pCBS = DEC(g, "pCBS");
            tot.gTribCompraGov.vCBS = CUR(g, "vCBS");
        }
        if (xml::TXmlNode g = t.FindChild("gIBS")) {
            tot.gIBS.vIBSTot = CUR(g, "vIBSTot");
            if (xml::TXmlNode c = g.FindChild("gIBSCredPres")) {
                tot.gIBS.gIBSCredPres.pCredPresIBS = DEC(c, "pCredPresIBS");
                tot.gIBS.gIBSCredPres.vCredPresIBS = CUR(c, "vCredPresIBS");
            }
            if (xml::TXmlNode u = g.FindChild("gIBSUFTot")) {
                tot.gIBS.gIBSUFTot.vDifUF = CUR(u, "vDifUF");
                tot.gIBS.gIBSUFTot.vIBSUF = CUR(u, "vIBSUF");
            }
            if (xml::TXmlNode m = g.FindChild("gIBSMunTot")) {
                tot.gIBS.gIBSMunTot.vDifMun = CUR(m, "vDifMun");
                tot.gIBS.gIBSMunTot.vIBSMun = CUR(m, "vIBSMun");
            }
        }
        if (xml::TXmlNode g = t.FindChild("gCBS")) {
            if (xml::TXmlNode c = g.FindChild("gCBSCredPres")) {
                tot.gCBS.gCBSCredPres.pCredPresCBS = DEC(c, "pCredPresCBS");
                tot.gCBS.gCBSCredPres.vCredPresCBS = CUR(c, "vCredPresCBS");
            }
            tot.gCBS.vDifCBS = CUR(g, "vDifCBS");
            tot.gCBS.vCBS = CUR(g, "vCBS");
        }
    }
}

#undef TXT
#undef INT
#undef DEC
#undef CUR
#undef DAT

// --- INI -----------------------------------------------------------------------------------------

namespace {

std::string Ler(const TMemIniFile& ini, std::string_view s, std::string_view k, std::string_view def = "")
{
    return ini.ReadString(s, k, def);
}
double Num(const TMemIniFile& ini, std::string_view s, std::string_view k) { return LerNumeroTolerante(Ler(ini, s, k)); }
Currency Cur(const TMemIniFile& ini, std::string_view s, std::string_view k)
{
    return Currency::FromDouble(Num(ini, s, k));
}

}  // namespace

void TNFSeRClass::LerIniIBSCBSDPS(const TMemIniFile& ini, TIBSCBSDPS& g)
{
    std::string s = "IBSCBSDPS";
    if (!ini.SectionExists(s)) return;
    g.finNFSe = StrTofinNFSe(Ler(ini, s, "finNFSe"));
    g.indFinal = StrToindFinal(Ler(ini, s, "indFinal"));
    g.cIndOp = Ler(ini, s, "cIndOp");
    g.tpOper = StrTotpOperGovNFSe(Ler(ini, s, "tpOper"));
    g.tpEnteGov = StrToTtpEnteGov(Ler(ini, s, "tpEnteGov"));
    g.indDest = StrToindDest(Ler(ini, s, "indDest"));
    g.OperExterior = StrToTIndicador(Ler(ini, s, "OperExterior", "0"));
    g.ConsumoPessoal = StrToTIndicador(Ler(ini, s, "ConsumoPessoal", "0"));
    g.IndOpeOne = StrToTIndicador(Ler(ini, s, "IndOpeOne", "0"));
    g.OperUF = Ler(ini, s, "OperUF");
    g.OperxCidade = Ler(ini, s, "OperxCidade");
    g.IdLocalIncidencia = StrToIdLocalIncidencia(Ler(ini, s, "IdLocalIncidencia", "0"));
    for (int k = 1;; ++k) {
        const std::string ref = Ler(ini, "gRefNFSe" + PadLeft(IntToStr(k), 2, '0'), "refNFSe", "FIM");
        if (ref == "FIM") break;
        g.gRefNFSe.New().refNFSe = ref;
    }
    s = "Destinatario";
    if (ini.SectionExists(s)) {
        TDadosdaPessoa& d = g.dest;
        d.CNPJCPF = Ler(ini, s, "CNPJCPF");
        d.NIF = Ler(ini, s, "NIF");
        bool ok = false;
        d.cNaoNIF = StrToNaoNIF(ok, Ler(ini, s, "cNaoNIF", "0"));
        d.xNome = Ler(ini, s, "RazaoSocial");
        d.ender.endNac.cMun = ini.ReadInteger(s, "CodigoMunicipio", 0);
        d.ender.endNac.CEP = Ler(ini, s, "CEP");
        d.ender.endExt.cPais = ini.ReadInteger(s, "CodigoPais", 0);
        d.ender.endExt.xCidade = Ler(ini, s, "xMunicipio");
        d.ender.UF = Ler(ini, s, "UF");
        d.ender.xLgr = Ler(ini, s, "Logradouro");
        d.ender.nro = Ler(ini, s, "Numero");
        d.ender.xCpl = Ler(ini, s, "Complemento");
        d.ender.xBairro = Ler(ini, s, "Bairro");
        d.fone = Ler(ini, s, "Telefone");
        d.email = Ler(ini, s, "Email");
        d.IM = Ler(ini, s, "InscricaoMunicipal");
        d.IE = Ler(ini, s, "InscricaoEstadual");
        d.xPais = Ler(ini, s, "xPais");
        d.TipoServico = Ler(ini, s, "TipoServico");
    }
    s = "Imovel";
    if (ini.SectionExists(s)) {
        TDadosimovel& m = g.imovel;
        m.inscImobFisc = Ler(ini, s, "inscImobFisc");
        m.cCIB = Ler(ini, s, "cCIB");
        m.ender.CEP = Ler(ini, s, "CEP");
        m.ender.xLgr = Ler(ini, s, "Logradouro");
        m.ender.nro = Ler(ini, s, "Numero");
        m.ender.xCpl = Ler(ini, s, "Complemento");
        m.ender.xBairro = Ler(ini, s, "Bairro");
        m.ender.endExt.cEndPost = Ler(ini, s, "cEndPost");
        m.ender.endExt.xCidade = Ler(ini, s, "xCidade");
        m.ender.endExt.xEstProvReg = Ler(ini, s, "xEstProvReg");
    }
    LerIniIBSCBSValores(ini, g.valores);
}

void TNFSeRClass::LerIniIBSCBSValores(const TMemIniFile& ini, Tvalorestrib& v)
{
    for (int k = 1;; ++k) {
        const std::string s = "Documentos" + PadLeft(IntToStr(k), 4, '0');
        if (Ler(ini, s, "chaveDFe").empty() && Ler(ini, s, "nDocFiscal").empty() && Ler(ini, s, "nDoc").empty() &&
            Ler(ini, s, "xNome").empty())
            break;
        TdocumentosCollectionItem& d = v.gReeRepRes.documentos.New();
        d.dFeNacional.tipoChaveDFe = StrTotipoChaveDFe(Ler(ini, s, "tipoChaveDFe"));
        d.dFeNacional.xtipoChaveDFe = Ler(ini, s, "xTipoChaveDFe");
        d.dFeNacional.ChaveDFe = Ler(ini, s, "chaveDFe");
        d.docFiscalOutro.cMunDocFiscal = ini.ReadInteger(s, "cMunDocFiscal", 0);
        d.docFiscalOutro.nDocFiscal = Ler(ini, s, "nDocFiscal");
        d.docFiscalOutro.xDocFiscal = Ler(ini, s, "xDocFiscal");
        d.docOutro.nDoc = Ler(ini, s, "nDoc");
        d.docOutro.xDoc = Ler(ini, s, "xDoc");
        d.fornec.CNPJCPF = Ler(ini, s, "CNPJCPF");
        d.fornec.NIF = Ler(ini, s, "NIF");
        bool ok = false;
        d.fornec.cNaoNIF = StrToNaoNIF(ok, Ler(ini, s, "cNaoNIF"));
        d.fornec.xNome = Ler(ini, s, "xNome");
        d.dtEmiDoc = ini.ReadDate(s, "dtEmiDoc", TDateTime());
        d.dtCompDoc = ini.ReadDate(s, "dtCompDoc", TDateTime());
        d.tpReeRepRes = StrTotpReeRepRes(Ler(ini, s, "tpReeRepRes"));
        d.xTpReeRepRes = Ler(ini, s, "xTpReeRepRes");
        d.vlrReeRepRes = Cur(ini, s, "vlrReeRepRes");
    }
    TgIBSCBS& g = v.trib.gIBSCBS;
    if (!ini.SectionExists("gIBSCBS")) return;
    g.CST = StrToTCSTIBSCBS(Ler(ini, "gIBSCBS", "CST"));
    g.cClassTrib = Ler(ini, "gIBSCBS", "cClassTrib");
    g.cCredPres = StrToTcCredPres(Ler(ini, "gIBSCBS", "cCredPres"));
    if (ini.SectionExists("gTribRegular")) {
        g.gTribRegular.CSTReg = StrToTCSTIBSCBS(Ler(ini, "gTribRegular", "CSTReg"));
        g.gTribRegular.cClassTribReg = Ler(ini, "gTribRegular", "cClassTribReg");
    }
    if (ini.SectionExists("gDif")) {
        g.gDif.pDifUF = Num(ini, "gDif", "pDifUF");
        g.gDif.pDifMun = Num(ini, "gDif", "pDifMun");
        g.gDif.pDifCBS = Num(ini, "gDif", "pDifCBS");
    }
}

void TNFSeRClass::LerIniIBSCBSNFSe(const TMemIniFile& ini)
{
    if (!ini.SectionExists("IBSCBSNFSE")) return;
    TIBSCBSNfse& r = NFSe->infNFSe.IBSCBS;
    r.cLocalidadeIncid = ini.ReadInteger("IBSCBSNFSE", "cLocalidadeIncid", 0);
    r.xLocalidadeIncid = Ler(ini, "IBSCBSNFSE", "xLocalidadeIncid");
    r.pRedutor = Num(ini, "IBSCBSNFSE", "pRedutor");
    std::string s = "IBSCBSValoresNFSE";
    if (ini.SectionExists(s)) {
        r.valores.vBC = Cur(ini, s, "vBC");
        r.valores.vCalcReeRepRes = Cur(ini, s, "vCalcReeRepRes");
        r.valores.uf.pIBSUF = Num(ini, s, "pIBSUF");
        r.valores.uf.pRedAliqUF = Num(ini, s, "pRedAliqUF");
        r.valores.uf.pAliqEfetUF = Num(ini, s, "pAliqEfetUF");
        r.valores.mun.pIBSMun = Num(ini, s, "pIBSMun");
        r.valores.mun.pRedAliqMun = Num(ini, s, "pRedAliqMun");
        r.valores.mun.pAliqEfetMun = Num(ini, s, "pAliqEfetMun");
        r.valores.fed.pCBS = Num(ini, s, "pCBS");
        r.valores.fed.pRedAliqCBS = Num(ini, s, "pRedAliqCBS");
        r.valores.fed.pAliqEfetCBS = Num(ini, s, "pAliqEfetCBS");
    }
    if (!ini.SectionExists("TotCIBS")) return;
    TtotCIBS& t = r.totCIBS;
    t.vTotNF = Cur(ini, "TotCIBS", "vTotNF");
    s = "gTribRegularNFSe";
    if (ini.SectionExists(s)) {
        t.gTribRegular.pAliqEfeRegIBSUF = Num(ini, s, "pAliqEfeRegIBSUF");
        t.gTribRegular.vTribRegIBSUF = Cur(ini, s, "vTribRegIBSUF");
        t.gTribRegular.pAliqEfeRegIBSMun = Num(ini, s, "pAliqEfeRegIBSMun");
        t.gTribRegular.vTribRegIBSMun = Cur(ini, s, "vTribRegIBSMun");
        t.gTribRegular.pAliqEfeRegCBS = Num(ini, s, "pAliqEfeRegCBS");
        t.gTribRegular.vTribRegCBS = Cur(ini, s, "vTribRegCBS");
    }
    s = "gTribCompraGov";
    if (ini.SectionExists(s)) {
        t.gTribCompraGov.pIBSUF = Num(ini, s, "pIBSUF");
        t.gTribCompraGov.vIBSUF = Cur(ini, s, "vIBSUF");
        t.gTribCompraGov.pIBSMun = Num(ini, s, "pIBSMun");
        t.gTribCompraGov.vIBSMun = Cur(ini, s, "vIBSMun");
        t.gTribCompraGov.pCBS = Num(ini, s, "pCBS");
        t.gTribCompraGov.vCBS = Cur(ini, s, "vCBS");
    }
    s = "TotgIBS";
    if (ini.SectionExists(s)) {
        t.gIBS.vIBSTot = Cur(ini, s, "vIBSTot");
        t.gIBS.gIBSCredPres.pCredPresIBS = Num(ini, s, "pCredPresIBS");
        t.gIBS.gIBSCredPres.vCredPresIBS = Cur(ini, s, "vCredPresIBS");
        t.gIBS.gIBSUFTot.vDifUF = Cur(ini, s, "vDifUF");
        t.gIBS.gIBSUFTot.vIBSUF = Cur(ini, s, "vIBSUF");
        t.gIBS.gIBSMunTot.vDifMun = Cur(ini, s, "vDifMun");
        t.gIBS.gIBSMunTot.vIBSMun = Cur(ini, s, "vIBSMun");
    }
    s = "TotgCBS";
    if (ini.SectionExists(s)) {
        t.gCBS.vDifCBS = Cur(ini, s, "vDifCBS");
        t.gCBS.vCBS = Cur(ini, s, "vCBS");
        t.gCBS.gCBSCredPres.pCredPresCBS = Num(ini, s, "pCredPresCBS");
        t.gCBS.gCBSCredPres.vCredPresCBS = Cur(ini, s, "vCredPresCBS");
    }
}

}  // namespace nfse
