// The IBS/CBS groups of the national layout as the writer base writes them: the DPS group with its
// referenced notes, recipient, property, reimbursement documents and taxation, the result group of
// an issued NFS-e, and the INI sections of the DPS group.
#include "fiscal/nfse/core/REVuNFSeXGravarXml.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace nfse {

namespace {

constexpr auto S = TREVuTipoCampo::tcStr;
constexpr auto I = TREVuTipoCampo::tcInt;
constexpr auto D2 = TREVuTipoCampo::tcDe2;
constexpr auto DT = TREVuTipoCampo::tcDat;

const TTabelasReferencia& Tabelas()
{
    static const TTabelasReferencia t = LerTabelasReferencia(PastaTabelasReferencia(nullptr));
    return t;
}

}  // namespace

xml::TXmlNode TNFSeWClass::GerarXmlIBSCBS(xml::TXmlNode parent, const TIBSCBSDPS& g)
{
    xml::TXmlNode no = CreateElement(parent, TagIBSCBS);
    AddNode(no, S, "#1", "finNFSe", 1, 1, NrOcorrfinNFSe, finNFSeToStr(g.finNFSe));
    AddNode(no, S, "#1", "indFinal", 1, 1, NrOcorrindFinal, indFinalToStr(g.indFinal));
    AddNode(no, S, "#1", "cIndOp", 6, 6, NrOcorrcIndOp, g.cIndOp);
    AddNode(no, S, "#1", "tpOper", 1, 1, NrOcorrtpOper, tpOperGovNFSeToStr(g.tpOper));
    if (g.gRefNFSe.Count() > 0) GerarXmlgRefNFSe(no, g.gRefNFSe);
    AddNode(no, S, "#1", "tpEnteGov", 1, 1, 0, TtpEnteGovToStr(g.tpEnteGov));
    AddNode(no, S, "#1", "indDest", 1, 1, NrOcorrindDest, indDestToStr(g.indDest));
    if (!g.dest.xNome.empty() && GerarDest) GerarXmlDestinatario(no, g.dest);
    if ((!g.imovel.cCIB.empty() || !g.imovel.ender.xLgr.empty()) && GerarImovel) GerarXmlImovel(no, g.imovel);
    GerarXmlValoresTrib(no, g.valores);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlgRefNFSe(xml::TXmlNode parent, const TgRefNFSeCollection& refs)
{
    // The group carries no prefix even when the writer has one.
    xml::TXmlNode no = parent.AddChild("gRefNFSe");
    for (int i = 0; i < refs.Count(); ++i)
        AddNode(no, S, "#1", "refNFSe", 50, 50, 1, refs[i].refNFSe, "Chave da NFS-e referenciada");
    if (refs.Count() > 99)
        wAlerta("BB02", "gRefNFSe", "Chave da NFS-e referenciada",
                "Número de ocorrências maior que o máximo permitido - Máximo 99");
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlDestinatario(xml::TXmlNode parent, const TDadosdaPessoa& d)
{
    xml::TXmlNode no = CreateElement(parent, "dest");
    if (!d.CNPJCPF.empty()) AddNodeCNPJCPF(no, "#1", "#1", d.CNPJCPF, true, true);
    else if (!d.NIF.empty()) AddNode(no, S, "#1", "NIF", 1, 40, 1, d.NIF);
    else AddNode(no, S, "#1", "cNaoNIF", 1, 1, 1, NaoNIFToStr(d.cNaoNIF));
    AddNode(no, S, "#1", "xNome", 1, 300, 1, d.xNome);
    GerarXmlEnderecoDestinatario(no, d.ender);
    AddNode(no, S, "#1", "fone", 6, 20, 0, d.fone);
    AddNode(no, S, "#1", "email", 1, 80, 0, d.email);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlEnderecoDestinatario(xml::TXmlNode parent, const Tender& e)
{
    if (e.endNac.cMun == 0 && e.endExt.cPais == 0) return {};
    xml::TXmlNode no = CreateElement(parent, "end");
    if (e.endNac.cMun != 0) {
        if (!e.endNac.CEP.empty()) {
            xml::TXmlNode nac = CreateElement(no, "endNac");
            AddNode(nac, I, "#1", "cMun", 7, 7, 1, e.endNac.cMun);
            AddNode(nac, S, "#1", "CEP", 8, 8, 1, e.endNac.CEP);
        }
    } else {
        xml::TXmlNode ext = CreateElement(no, "endExt");
        AddNode(ext, S, "#1", "cPais", 2, 2, 1, CodigoPaisToSiglaPais(Tabelas(), e.endExt.cPais));
        AddNode(ext, S, "#1", "cEndPost", 1, 11, 1, e.endExt.cEndPost);
        AddNode(ext, S, "#1", "xCidade", 1, 60, 1, e.endExt.xCidade);
        AddNode(ext, S, "#1", "xEstProvReg", 1, 60, 1, e.endExt.xEstProvReg);
    }
    AddNode(no, S, "#1", "xLgr", 1, 255, 1, e.xLgr);
    AddNode(no, S, "#1", "nro", 1, 60, 1, e.nro);
    AddNode(no, S, "#1", "xCpl", 1, 156, 0, e.xCpl);
    AddNode(no, S, "#1", "xBairro", 1, 60, 1, e.xBairro);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlImovel(xml::TXmlNode parent, const TDadosimovel& m)
{
    if (m.cCIB.empty() && m.ender.CEP.empty() && m.ender.endExt.cEndPost.empty()) return {};
    xml::TXmlNode no = CreateElement(parent, "imovel");
    AddNode(no, S, "#1", "inscImobFisc", 1, 30, 0, m.inscImobFisc);
    if (!m.cCIB.empty()) AddNode(no, S, "#1", "cCIB", 1, 8, 1, m.cCIB);
    else GerarXmlEnderecoImovel(no, m.ender);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlEnderecoImovel(xml::TXmlNode parent, const TenderImovel& e)
{
    xml::TXmlNode no = CreateElement(parent, "end");
    if (!e.CEP.empty()) {
        AddNode(no, S, "#1", "CEP", 8, 8, 1, e.CEP);
    } else {
        xml::TXmlNode ext = CreateElement(no, "endExt");
        AddNode(ext, S, "#1", "cEndPost", 1, 11, 1, e.endExt.cEndPost);
        AddNode(ext, S, "#1", "xCidade", 1, 60, 1, e.endExt.xCidade);
        AddNode(ext, S, "#1", "xEstProvReg", 1, 60, 1, e.endExt.xEstProvReg);
    }
    AddNode(no, S, "#1", "xLgr", 1, 255, 1, e.xLgr);
    AddNode(no, S, "#1", "nro", 1, 60, 1, e.nro);
    AddNode(no, S, "#1", "xCpl", 1, 156, 0, e.xCpl);
    AddNode(no, S, "#1", "xBairro", 1, 60, 1, e.xBairro);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlValoresTrib(xml::TXmlNode parent, const Tvalorestrib& v)
{
    xml::TXmlNode no = CreateElement(parent, "valores");
    if (v.gReeRepRes.documentos.Count() > 0 && GerargReeRepRes) {
        xml::TXmlNode g = CreateElement(no, "gReeRepRes");
        GerarXmlDocumentos(g);
    }
    GerarXmlTrib(no, v.trib);
    return no;
}

std::vector<xml::TXmlNode> TNFSeWClass::GerarXmlDocumentos(xml::TXmlNode parent)
{
    std::vector<xml::TXmlNode> nos;
    const TdocumentosCollection& docs = NFSe->IBSCBS.valores.gReeRepRes.documentos;
    for (int i = 0; i < docs.Count(); ++i) {
        const TdocumentosCollectionItem& d = docs[i];
        xml::TXmlNode no = CreateElement(parent, "documentos");
        if (!d.dFeNacional.ChaveDFe.empty()) GerarXmlDFeNacional(no, d.dFeNacional);
        else if (d.docFiscalOutro.cMunDocFiscal > 0) GerarXmlDocFiscalOutro(no, d.docFiscalOutro);
        else if (!d.docOutro.nDoc.empty()) GerarXmlDocOutro(no, d.docOutro);
        if (!d.fornec.xNome.empty()) GerarXmlFornecedor(no, d.fornec);
        AddNode(no, DT, "#1", "dtEmiDoc", 10, 10, 1, d.dtEmiDoc);
        AddNode(no, DT, "#1", "dtCompDoc", 10, 10, 1, d.dtCompDoc);
        AddNode(no, S, "#1", "tpReeRepRes", 2, 2, 1, tpReeRepResToStr(d.tpReeRepRes));
        AddNode(no, S, "#1", "xTpReeRepRes", 0, 150, 0, d.xTpReeRepRes);
        AddNode(no, D2, "#1", "vlrReeRepRes", 1, 15, 1, d.vlrReeRepRes);
        nos.push_back(no);
    }
    if (docs.Count() > 1000)
        wAlerta("#1", "documentos", "", "Número de ocorrências maior que o máximo permitido - Máximo 1000");
    return nos;
}

xml::TXmlNode TNFSeWClass::GerarXmlDFeNacional(xml::TXmlNode parent, const TdFeNacional& d)
{
    xml::TXmlNode no = CreateElement(parent, "dFeNacional");
    AddNode(no, S, "#1", "tipoChaveDFe", 1, 1, 1, tipoChaveDFeToStr(d.tipoChaveDFe));
    AddNode(no, S, "#1", "xTipoChaveDFe", 1, 255, 0, d.xtipoChaveDFe);
    AddNode(no, S, "#1", "chaveDFe", 1, 50, 1, d.ChaveDFe);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlDocFiscalOutro(xml::TXmlNode parent, const TdocFiscalOutro& d)
{
    xml::TXmlNode no = CreateElement(parent, "docFiscalOutro");
    AddNode(no, I, "#1", "cMunDocFiscal", 7, 7, 1, d.cMunDocFiscal);
    AddNode(no, S, "#1", "nDocFiscal", 1, 255, 1, d.nDocFiscal);
    AddNode(no, S, "#1", "xDocFiscal", 1, 255, 1, d.xDocFiscal);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlDocOutro(xml::TXmlNode parent, const TdocOutro& d)
{
    xml::TXmlNode no = CreateElement(parent, "docOutro");
    AddNode(no, S, "#1", "nDoc", 1, 255, 1, d.nDoc);
    AddNode(no, S, "#1", "xDoc", 1, 255, 1, d.xDoc);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlFornecedor(xml::TXmlNode parent, const Tfornec& f)
{
    xml::TXmlNode no = CreateElement(parent, "fornec");
    if (!f.CNPJCPF.empty()) AddNodeCNPJCPF(no, "#1", "#1", f.CNPJCPF, true, true);
    else if (!f.NIF.empty()) AddNode(no, S, "#1", "NIF", 1, 40, 1, f.NIF);
    else AddNode(no, S, "#1", "cNaoNIF", 1, 1, 1, NaoNIFToStr(f.cNaoNIF));
    AddNode(no, S, "#1", "xNome", 1, 150, 1, f.xNome);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlTrib(xml::TXmlNode parent, const Ttrib& trib)
{
    xml::TXmlNode no = CreateElement(parent, "trib");
    GerarXmlgIBSCBS(no, trib.gIBSCBS);
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlgIBSCBS(xml::TXmlNode parent, const TgIBSCBS& g)
{
    xml::TXmlNode no = CreateElement(parent, "gIBSCBS");
    AddNode(no, S, "#1", TagCST, 3, 3, NrOcorrCST, TCSTIBSCBSToStr(g.CST));
    AddNode(no, S, "#1", "cClassTrib", 6, 6, 1, g.cClassTrib);
    AddNode(no, S, "#1", "cCredPres", 2, 2, NrOcorrcCredPres, TcCredPresToStr(g.cCredPres));
    if (g.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum && !g.gTribRegular.cClassTribReg.empty() && GerarTribRegular) {
        xml::TXmlNode r = CreateElement(no, "gTribRegular");
        AddNode(r, S, "#1", TagCSTReg, 3, 3, NrOcorrCSTReg, TCSTIBSCBSToStr(g.gTribRegular.CSTReg));
        AddNode(r, S, "#1", "cClassTribReg", 6, 6, 1, g.gTribRegular.cClassTribReg);
    }
    if ((g.gDif.pDifUF > 0 || g.gDif.pDifMun > 0 || g.gDif.pDifCBS > 0) && GerargDif) {
        xml::TXmlNode d = CreateElement(no, "gDif");
        AddNode(d, D2, "#1", "pDifUF", 1, 15, 1, g.gDif.pDifUF);
        AddNode(d, D2, "#1", "pDifMun", 1, 15, 1, g.gDif.pDifMun);
        AddNode(d, D2, "#1", "pDifCBS", 1, 15, 1, g.gDif.pDifCBS);
    }
    return no;
}

xml::TXmlNode TNFSeWClass::GerarXmlIBSCBSNFSe(xml::TXmlNode parent)
{
    const TIBSCBSNfse& r = NFSe->infNFSe.IBSCBS;
    xml::TXmlNode no = CreateElement(parent, "IBSCBS");
    AddNode(no, I, "#1", "cLocalidadeIncid", 7, 7, 1, r.cLocalidadeIncid);
    AddNode(no, S, "#1", "xLocalidadeIncid", 1, 15, 1, r.xLocalidadeIncid);
    AddNode(no, D2, "#1", "pRedutor", 1, 15, 0, r.pRedutor);
    xml::TXmlNode v = CreateElement(no, "valores");
    AddNode(v, D2, "#1", "vBC", 1, 15, 1, r.valores.vBC);
    xml::TXmlNode uf = CreateElement(v, "uf");
    AddNode(uf, D2, "#1", "pIBSUF", 1, 7, 1, r.valores.uf.pIBSUF);
    AddNode(uf, D2, "#1", "pRedAliqUF", 1, 7, 1, r.valores.uf.pRedAliqUF);
    AddNode(uf, D2, "#1", "pAliqEfetUF", 1, 7, 1, r.valores.uf.pAliqEfetUF);
    xml::TXmlNode mun = CreateElement(v, "mun");
    AddNode(mun, D2, "#1", "pIBSMun", 1, 7, 1, r.valores.mun.pIBSMun);
    AddNode(mun, D2, "#1", "pRedAliqMun", 1, 7, 1, r.valores.mun.pRedAliqMun);
    AddNode(mun, D2, "#1", "pAliqEfetMun", 1, 7, 1, r.valores.mun.pAliqEfetMun);
    xml::TXmlNode fed = CreateElement(v, "fed");
    AddNode(fed, D2, "#1", "pCBS", 1, 7, 1, r.valores.fed.pCBS);
    AddNode(fed, D2, "#1", "pRedAliqCBS", 1, 7, 1, r.valores.fed.pRedAliqCBS);
    AddNode(fed, D2, "#1", "pAliqEfetCBS", 1, 7, 1, r.valores.fed.pAliqEfetCBS);
    xml::TXmlNode tot = CreateElement(no, "totCIBS");
    AddNode(tot, D2, "#1", "vTotNF", 1, 15, 1, r.totCIBS.vTotNF);
    xml::TXmlNode gIBS = CreateElement(tot, "gIBS");
    AddNode(gIBS, D2, "#1", "vIBSTot", 1, 15, 1, r.totCIBS.gIBS.vIBSTot);
    xml::TXmlNode ufTot = CreateElement(gIBS, "gIBSUFTot");
    AddNode(ufTot, D2, "#1", "vIBSUF", 1, 15, 1, r.totCIBS.gIBS.gIBSUFTot.vIBSUF);
    xml::TXmlNode munTot = CreateElement(gIBS, "gIBSMunTot");
    AddNode(munTot, D2, "#1", "vIBSMun", 1, 15, 1, r.totCIBS.gIBS.gIBSMunTot.vIBSMun);
    xml::TXmlNode gCBS = CreateElement(tot, "gCBS");
    AddNode(gCBS, D2, "#1", "vCBS", 1, 15, 1, r.totCIBS.gCBS.vCBS);
    return no;
}

bool TNFSeWClass::TemIBSCBSDPS() const
{
    const TIBSCBSDPS& g = NFSe->IBSCBS;
    return !g.dest.xNome.empty() || !g.imovel.cCIB.empty() || !g.imovel.ender.CEP.empty() ||
           !g.imovel.ender.endExt.cEndPost.empty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
}

void TNFSeWClass::GerarIniIBSCBSDPS(TMemIniFile& ini, const TIBSCBSDPS& g)
{
    LSecao = "IBSCBSDPS";
    ini.WriteString(LSecao, "finNFSe", finNFSeToStr(g.finNFSe));
    ini.WriteString(LSecao, "indFinal", indFinalToStr(g.indFinal));
    ini.WriteString(LSecao, "cIndOp", g.cIndOp);
    ini.WriteString(LSecao, "tpOper", tpOperGovNFSeToStr(g.tpOper));
    ini.WriteString(LSecao, "tpEnteGov", TtpEnteGovToStr(g.tpEnteGov));
    ini.WriteString(LSecao, "indDest", indDestToStr(g.indDest));
    for (int k = 0; k < g.gRefNFSe.Count(); ++k) {
        LSecao = "gRefNFSe" + PadLeft(IntToStr(k + 1), 2, '0');
        ini.WriteString(LSecao, "refNFSe", g.gRefNFSe[k].refNFSe);
    }
    const TDadosdaPessoa& d = g.dest;
    LSecao = "Destinatario";
    ini.WriteString(LSecao, "CNPJCPF", d.CNPJCPF);
    ini.WriteString(LSecao, "NIF", d.NIF);
    ini.WriteString(LSecao, "cNaoNIF", NaoNIFToStr(d.cNaoNIF));
    ini.WriteString(LSecao, "RazaoSocial", d.xNome);
    ini.WriteInteger(LSecao, "CodigoMunicipio", d.ender.endNac.cMun);
    ini.WriteString(LSecao, "CEP", d.ender.endNac.CEP);
    ini.WriteInteger(LSecao, "CodigoPais", d.ender.endExt.cPais);
    ini.WriteString(LSecao, "xMunicipio", d.ender.endExt.xCidade);
    ini.WriteString(LSecao, "UF", d.ender.UF);
    ini.WriteString(LSecao, "Logradouro", d.ender.xLgr);
    ini.WriteString(LSecao, "Numero", d.ender.nro);
    ini.WriteString(LSecao, "Complemento", d.ender.xCpl);
    ini.WriteString(LSecao, "Bairro", d.ender.xBairro);
    ini.WriteString(LSecao, "Telefone", d.fone);
    ini.WriteString(LSecao, "Email", d.email);
    ini.WriteString(LSecao, "InscricaoMunicipal", d.IM);
    ini.WriteString(LSecao, "InscricaoEstadual", d.IE);
    ini.WriteString(LSecao, "xPais", d.xPais);
    ini.WriteString(LSecao, "TipoServico", d.TipoServico);
    const TDadosimovel& m = g.imovel;
    LSecao = "Imovel";
    ini.WriteString(LSecao, "inscImobFisc", m.inscImobFisc);
    ini.WriteString(LSecao, "cCIB", m.cCIB);
    ini.WriteString(LSecao, "CEP", m.ender.CEP);
    ini.WriteString(LSecao, "Logradouro", m.ender.xLgr);
    ini.WriteString(LSecao, "Numero", m.ender.nro);
    ini.WriteString(LSecao, "Complemento", m.ender.xCpl);
    ini.WriteString(LSecao, "Bairro", m.ender.xBairro);
    ini.WriteString(LSecao, "cEndPost", m.ender.endExt.cEndPost);
    ini.WriteString(LSecao, "xCidade", m.ender.endExt.xCidade);
    ini.WriteString(LSecao, "xEstProvReg", m.ender.endExt.xEstProvReg);
    GerarIniIBSCBSValores(ini, g.valores);
}

void TNFSeWClass::GerarIniIBSCBSValores(TMemIniFile& ini, const Tvalorestrib& v)
{
    const TdocumentosCollection& docs = v.gReeRepRes.documentos;
    for (int k = 0; k < docs.Count(); ++k) {
        const TdocumentosCollectionItem& d = docs[k];
        LSecao = "Documentos" + PadLeft(IntToStr(k + 1), 4, '0');
        ini.WriteString(LSecao, "tipoChaveDFe", tipoChaveDFeToStr(d.dFeNacional.tipoChaveDFe));
        ini.WriteString(LSecao, "xTipoChaveDFe", d.dFeNacional.xtipoChaveDFe);
        ini.WriteString(LSecao, "chaveDFe", d.dFeNacional.ChaveDFe);
        ini.WriteInteger(LSecao, "cMunDocFiscal", d.docFiscalOutro.cMunDocFiscal);
        ini.WriteString(LSecao, "nDocFiscal", d.docFiscalOutro.nDocFiscal);
        ini.WriteString(LSecao, "xDocFiscal", d.docFiscalOutro.xDocFiscal);
        ini.WriteString(LSecao, "nDoc", d.docOutro.nDoc);
        ini.WriteString(LSecao, "xDoc", d.docOutro.xDoc);
        ini.WriteString(LSecao, "CNPJCPF", d.fornec.CNPJCPF);
        ini.WriteString(LSecao, "NIF", d.fornec.NIF);
        ini.WriteString(LSecao, "cNaoNIF", NaoNIFToStr(d.fornec.cNaoNIF));
        ini.WriteString(LSecao, "xNome", d.fornec.xNome);
        ini.WriteDate(LSecao, "dtEmiDoc", d.dtEmiDoc);
        ini.WriteDate(LSecao, "dtCompDoc", d.dtCompDoc);
        ini.WriteString(LSecao, "tpReeRepRes", tpReeRepResToStr(d.tpReeRepRes));
        ini.WriteString(LSecao, "xTpReeRepRes", d.xTpReeRepRes);
        ini.WriteFloat(LSecao, "vlrReeRepRes", d.vlrReeRepRes.ToDouble());
    }
    const TgIBSCBS& g = v.trib.gIBSCBS;
    LSecao = "gIBSCBS";
    ini.WriteString(LSecao, "CST", TCSTIBSCBSToStr(g.CST));
    ini.WriteString(LSecao, "cClassTrib", g.cClassTrib);
    ini.WriteString(LSecao, "cCredPres", TcCredPresToStr(g.cCredPres));
    LSecao = "gTribRegular";
    ini.WriteString(LSecao, "CSTReg", TCSTIBSCBSToStr(g.gTribRegular.CSTReg));
    ini.WriteString(LSecao, "cClassTribReg", g.gTribRegular.cClassTribReg);
    LSecao = "gDif";
    ini.WriteFloat(LSecao, "pDifUF", g.gDif.pDifUF);
    ini.WriteFloat(LSecao, "pDifMun", g.gDif.pDifMun);
    ini.WriteFloat(LSecao, "pDifCBS", g.gDif.pDifCBS);
}

}  // namespace nfse
