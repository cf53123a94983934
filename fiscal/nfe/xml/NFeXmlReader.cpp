// The NF-e reader's frame: the accepted roots, the protocol, infNFe and its header groups (ide and
// references, emit, avulsa, dest, retirada, entrega, autXML), the supplement, PAA data and signature;
// and the value helpers every group file uses.

#include "fiscal/nfe/xml/NFeXmlReader.h"

#include "fiscal/nfe/xml/NFeXmlReaderInternal.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "platform/rtl/SysUtils.h"

#include <cstdlib>
#include <utility>

namespace nfe_leitor {

TXmlNode Filho(TXmlNode pai, std::string_view nome)
{
    return pai ? pai.FindChild(nome) : TXmlNode();
}

std::vector<TXmlNode> Filhos(TXmlNode pai, std::string_view nome)
{
    return pai ? pai.Children(nome) : std::vector<TXmlNode>();
}

std::string Caminho(TXmlNode pai, std::string_view nome)
{
    return (pai ? pai.Name() + "/" : std::string()) + std::string(nome);
}

void FalhaElemento(TXmlNode pai, std::string_view nome, const std::string& motivo)
{
    throw ENFeXmlReaderException(MensagemElementoInvalido(Caminho(pai, nome), motivo));
}

Variant Campo(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo)
{
    try {
        return ObterValorElemento(pai, nome, tipo);
    } catch (const Exception& e) {
        throw ENFeXmlReaderException(e.Message());
    }
}

std::string Str(TXmlNode pai, std::string_view nome) { return Campo(pai, nome, TREVuTipoCampo::tcStr).AsString(); }
int Int(TXmlNode pai, std::string_view nome) { return Campo(pai, nome, TREVuTipoCampo::tcInt).AsInteger(); }
Currency Cur(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo)
{
    const Variant v = Campo(pai, nome, tipo);
    try {
        return v.AsCurrency();
    } catch (const Exception&) {
        FalhaElemento(pai, nome, "\"" + Str(pai, nome) + "\" é grande demais para este campo");
    }
}
double Dbl(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo) { return Campo(pai, nome, tipo).AsFloat(); }
TDateTime Dat(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo) { return Campo(pai, nome, tipo).AsDateTime(); }
std::optional<int> Fuso(TXmlNode pai, std::string_view nome)
{
    try {
        const TREVuDataHoraXml dh = ObterDataHoraTag(Filho(pai, nome));
        if (dh.TemFuso) return dh.FusoMinutos;
        return std::nullopt;
    } catch (const Exception& e) {
        FalhaElemento(pai, nome, e.what());
    }
}

std::string CNPJCPF(TXmlNode pai)
{
    std::string v = Str(pai, "CNPJ");
    return v.empty() ? Str(pai, "CPF") : v;
}

}  // namespace nfe_leitor

using namespace nfe_leitor;

namespace {

// The layout version: blanks trimmed, "." or "," as separator, only the last of several counts.
double LerVersao(const std::string& texto)
{
    std::string t = Trim(texto);
    for (char& ch : t)
        if (ch == ',') ch = '.';
    const auto ultimo = t.rfind('.');
    if (ultimo != std::string::npos) {
        std::string inteira = t.substr(0, ultimo);
        std::erase(inteira, '.');
        t = inteira + t.substr(ultimo);
    }
    char* fim = nullptr;
    const double v = t.empty() ? 0 : std::strtod(t.c_str(), &fim);
    if (t.empty() || fim != t.c_str() + t.size())
        throw ENFeXmlReaderException("Atributo versao de infNFe inválido: \"" + texto + "\"");
    return v;
}

const char* const kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
const char* const kNamespaceDSig = "http://www.w3.org/2000/09/xmldsig#";

// Every element of the document is in the NF-e namespace, but the XML-DSig signatures (of the
// issuer and of the authority's protocol), which are wholly in theirs. An element of another
// namespace, or of none, is not the NF-e's element of that name.
void VerificarNamespaces(TXmlNode e)
{
    const std::string ns = e.NamespaceURI();
    if (e.Name() == "Signature" && ns == kNamespaceDSig) return;
    if (ns != kNamespaceNFe)
        throw ENFeXmlReaderException("Elemento " + e.Name() + (ns.empty() ? " sem o namespace da NF-e" : " no namespace \"" + ns +
                                     "\", não no da NF-e (" + kNamespaceNFe + ")"));
    for (const TXmlNode& filho : e.Children()) VerificarNamespaces(filho);
}

void LerProtNFe(TNFe& nfe, TXmlNode prot)
{
    const TXmlNode inf = Filho(prot, "infProt");
    if (!inf) return;
    TProcNFe& p = nfe.procNFe;
    p.tpAmb = Codigo<TREVuTipoAmbiente>(inf, "tpAmb", StrToTpAmb);
    p.verAplic = Str(inf, "verAplic");
    p.chNFe = Str(inf, "chNFe");
    p.dhRecbto = Dat(inf, "dhRecbto", TREVuTipoCampo::tcDatHor);
    p.FusoRecbto = Fuso(inf, "dhRecbto");
    p.nProt = Str(inf, "nProt");
    p.digVal = Str(inf, "digVal");
    p.cStat = Int(inf, "cStat");
    p.xMotivo = Str(inf, "xMotivo");
    p.cMsg = Int(inf, "cMsg");
    p.xMsg = Str(inf, "xMsg");
}

void LerNFref(TIde& ide, TXmlNode g)
{
    TNFrefCollectionItem& r = ide.NFref.New();
    r.refNFe = Str(g, "refNFe");
    r.refNFeSig = Str(g, "refNFeSig");
    if (const TXmlNode n = Filho(g, "refNF")) {
        r.RefNF.cUF = Int(n, "cUF");
        r.RefNF.AAMM = Str(n, "AAMM");
        r.RefNF.CNPJ = Str(n, "CNPJ");
        r.RefNF.modelo = Int(n, "mod");
        r.RefNF.serie = Int(n, "serie");
        r.RefNF.nNF = Int(n, "nNF");
    }
    if (const TXmlNode n = Filho(g, "refNFP")) {
        r.RefNFP.cUF = Int(n, "cUF");
        r.RefNFP.AAMM = Str(n, "AAMM");
        r.RefNFP.CNPJCPF = CNPJCPF(n);
        r.RefNFP.IE = Str(n, "IE");
        r.RefNFP.modelo = std::to_string(Int(n, "mod"));
        r.RefNFP.serie = Int(n, "serie");
        r.RefNFP.nNF = Int(n, "nNF");
    }
    r.refCTe = Str(g, "refCTe");
    if (const TXmlNode n = Filho(g, "refECF")) {
        r.RefECF.modelo = Codigo<TdfeECFModRef>(n, "mod", StrToECFModRef);
        r.RefECF.nECF = Str(n, "nECF");
        r.RefECF.nCOO = Str(n, "nCOO");
    }
}

void LerIde(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    TIde& i = c.NFe.Ide;
    using enum TREVuTipoCampo;
    i.cUF = Int(g, "cUF");
    i.cNF = Int(g, "cNF");
    // -2 marks a code that really is zero, so that writing again keeps it instead of drawing one.
    if (i.cNF == 0) i.cNF = -2;
    i.natOp = Str(g, "natOp");
    i.indPag = CodigoEstrito(g, "indPag", TdfeIndicadorPagamento::ipNenhum, StrToIndicadorPagamento);
    i.modelo = Int(g, "mod");
    i.serie = Int(g, "serie");
    i.nNF = Int(g, "nNF");
    if (c.Desde(3)) {
        i.dEmi = Dat(g, "dhEmi", tcDatHor);
        i.FusoEmissao = Fuso(g, "dhEmi");
        i.dSaiEnt = Dat(g, "dhSaiEnt", tcDatHor);
    } else {
        i.FusoEmissao.reset();
        i.dEmi = Dat(g, "dEmi", tcDat);
        i.dSaiEnt = Dat(g, "dSaiEnt", tcDat);
        i.hSaiEnt = Dat(g, "hSaiEnt", tcHor);
    }
    i.dPrevEntrega = Dat(g, "dPrevEntrega", tcDat);
    i.tpNF = Codigo<TTipoNFe>(g, "tpNF", StrToTpNF);
    if (c.Desde(3)) i.idDest = Codigo<TdfeDestinoOperacao>(g, "idDest", StrToDestinoOperacao);
    i.cMunFG = Int(g, "cMunFG");
    i.cMunFGIBS = Int(g, "cMunFGIBS");
    i.tpImp = Codigo<TREVuTipoImpressao>(g, "tpImp", StrToTpImp);
    i.tpEmis = Codigo<TREVuTipoEmissao>(g, "tpEmis", StrToTpEmisDFe);
    i.cDV = Int(g, "cDV");
    i.tpAmb = Codigo<TREVuTipoAmbiente>(g, "tpAmb", StrToTpAmb);
    i.finNFe = Codigo<TdfeFinalidadeNFe>(g, "finNFe", StrToFinalidadeNFe);
    if (c.Desde(4)) {
        i.tpNFDebito = CodigoEstrito(g, "tpNFDebito", TtpNFDebito::tdNenhum, StrToTpNFDebito);
        i.tpNFCredito = CodigoEstrito(g, "tpNFCredito", TtpNFCredito::tcNenhum, StrToTpNFCredito);
    }
    if (c.Desde(3)) {
        i.indFinal = Codigo<TdfeConsumidorFinal>(g, "indFinal", StrToConsumidorFinal);
        i.indPres = Codigo<TdfePresencaComprador>(g, "indPres", StrToPresencaComprador);
    }
    if (c.Desde(4)) i.indIntermed = Codigo<TindIntermed>(g, "indIntermed", StrToIndIntermed);
    i.procEmi = Codigo<TREVuProcessoEmissao>(g, "procEmi", StrToProcEmiDFe);
    i.verProc = Str(g, "verProc");
    i.dhCont = Dat(g, "dhCont", tcDatHor);
    i.xJust = Str(g, "xJust");
    for (const TXmlNode& r : Filhos(g, "NFref")) LerNFref(i, r);
    if (const TXmlNode gov = Filho(g, "gCompraGov")) {
        i.gCompraGov.tpEnteGov = CodigoEstrito(gov, "tpEnteGov", TtpEnteGov::tcgNenhum, StrToTtpEnteGov);
        i.gCompraGov.pRedutor = Dbl(gov, "pRedutor", tcDe4);
        i.gCompraGov.tpOperGov = CodigoEstrito(gov, "tpOperGov", TtpOperGov::togNenhum, StrToTtpOperGov);
    }
    for (const TXmlNode& r : Filhos(Filho(g, "gPagAntecipado"), "refNFe")) i.gPagAntecipado.New().refNFe = r.Text();
}

void LerEndereco(TEnderecoNFe& e, TXmlNode g)
{
    if (!g) return;
    e.xLgr = Str(g, "xLgr");
    e.nro = Str(g, "nro");
    e.xCpl = Str(g, "xCpl");
    e.xBairro = Str(g, "xBairro");
    e.cMun = Int(g, "cMun");
    e.xMun = Str(g, "xMun");
    e.UF = Str(g, "UF");
    e.CEP = Int(g, "CEP");
    e.cPais = Int(g, "cPais");
    if (e.cPais == 0) e.cPais = 1058;
    e.xPais = Str(g, "xPais");
    if (e.xPais.empty()) e.xPais = "BRASIL";
    e.fone = Str(g, "fone");
}

void LerEmit(TEmit& e, TXmlNode g)
{
    if (!g) return;
    e.CNPJCPF = CNPJCPF(g);
    e.xNome = Str(g, "xNome");
    e.xFant = Str(g, "xFant");
    e.IE = Str(g, "IE");
    e.IEST = Str(g, "IEST");
    e.IM = Str(g, "IM");
    e.CNAE = Str(g, "CNAE");
    e.CRT = Codigo<TdfeCRT>(g, "CRT", StrToCRT);
    LerEndereco(e.EnderEmit, Filho(g, "enderEmit"));
}

void LerAvulsa(TAvulsa& a, TXmlNode g)
{
    if (!g) return;
    a.CNPJ = Str(g, "CNPJ");
    a.xOrgao = Str(g, "xOrgao");
    a.matr = Str(g, "matr");
    a.xAgente = Str(g, "xAgente");
    a.fone = Str(g, "fone");
    a.UF = Str(g, "UF");
    a.nDAR = Str(g, "nDAR");
    a.dEmi = Dat(g, "dEmi");
    a.vDAR = Cur(g, "vDAR");
    a.repEmi = Str(g, "repEmi");
    a.dPag = Dat(g, "dPag");
}

void LerDest(const TContexto& c, TXmlNode g)
{
    TDest& d = c.NFe.Dest;
    if (!g) {
        d.indIEDest = TindIEDest::inNaoContribuinte;
        return;
    }
    d.CNPJCPF = CNPJCPF(g);
    if (c.Desde(3)) d.idEstrangeiro = Str(g, "idEstrangeiro");
    d.xNome = Str(g, "xNome");
    if (c.Desde(3)) d.indIEDest = Codigo<TindIEDest>(g, "indIEDest", StrToIndIEDest);
    d.IE = Str(g, "IE");
    d.ISUF = Str(g, "ISUF");
    if (c.Desde(3)) d.IM = Str(g, "IM");
    d.Email = Str(g, "email");
    LerEndereco(d.EnderDest, Filho(g, "enderDest"));
}

void LerLocal(TLocalNFe& l, TXmlNode g)
{
    if (!g) return;
    l.CNPJCPF = CNPJCPF(g);
    l.xNome = Str(g, "xNome");
    l.xLgr = Str(g, "xLgr");
    l.nro = Str(g, "nro");
    l.xCpl = Str(g, "xCpl");
    l.xBairro = Str(g, "xBairro");
    l.cMun = Int(g, "cMun");
    l.xMun = Str(g, "xMun");
    l.UF = Str(g, "UF");
    l.CEP = Int(g, "CEP");
    l.cPais = Int(g, "cPais");
    l.xPais = Str(g, "xPais");
    l.fone = Str(g, "fone");
    l.Email = Str(g, "email");
    l.IE = Str(g, "IE");
}

void LerInfNFe(const TContexto& c, TXmlNode inf)
{
    TNFe& n = c.NFe;
    LerIde(c, Filho(inf, "ide"));
    LerEmit(n.Emit, Filho(inf, "emit"));
    LerAvulsa(n.Avulsa, Filho(inf, "avulsa"));
    LerDest(c, Filho(inf, "dest"));
    LerLocal(n.Retirada, Filho(inf, "retirada"));
    LerLocal(n.Entrega, Filho(inf, "entrega"));
    for (const TXmlNode& a : Filhos(inf, "autXML")) n.autXML.New().CNPJCPF = CNPJCPF(a);
    for (const TXmlNode& d : Filhos(inf, "det")) LerDet(c, d);
    LerTotal(c, Filho(inf, "total"));
    LerTransp(c, Filho(inf, "transp"));
    LerCobrPag(c, inf);
    LerInfIntermed(c, Filho(inf, "infIntermed"));
    LerInfAdic(c, Filho(inf, "infAdic"));
    LerExporta(c, Filho(inf, "exporta"));
    LerCompra(c, Filho(inf, "compra"));
    LerCana(c, Filho(inf, "cana"));
    LerInfRespTec(c, Filho(inf, "infRespTec"));
    LerAgropecuario(c, Filho(inf, "agropecuario"));
}

void LerInfNFeSupl(TinfNFeSupl& s, TXmlNode g)
{
    if (!g) return;
    std::string qr = Str(g, "qrCode");
    // The DOM already hands a CDATA section over as text; the markers are removed in case a sender
    // escaped them into the text itself.
    if (const auto p = qr.find("<![CDATA["); p != std::string::npos) qr.erase(p, 9);
    if (const auto p = qr.find("]]>"); p != std::string::npos) qr.erase(p, 3);
    s.qrCode = qr;
    s.urlChave = Str(g, "urlChave");
}

void LerInfPAA(TinfPAA& p, TXmlNode g)
{
    if (!g) return;
    p.CNPJPAA = Str(g, "CNPJPAA");
    if (const TXmlNode sig = Filho(g, "PAASignature")) {
        p.SignatureValue = Str(sig, "SignatureValue");
        if (const TXmlNode rsa = Filho(sig, "RSAKeyValue")) {
            p.Modulus = Str(rsa, "Modulus");
            p.Exponent = Str(rsa, "Exponent");
        }
    }
}

}  // namespace

bool TNFeXmlReader::LerXml()
{
    ListaDeAlertas.Clear();
    if (Arquivo.empty()) throw ENFeXmlReaderException("Arquivo xml da Nfe não carregado.");
    try {
        CarregarDocumento();
    } catch (const Exception& e) {
        throw ENFeXmlReaderException("Arquivo xml da NFe mal formado: " + std::string(e.what()));
    }
    TNFe& nfe = *m_nfe;
    TXmlNode documento = Document().Root();
    if (!documento) throw ENFeXmlReaderException("Arquivo xml da NFe sem elemento raiz");
    VerificarNamespaces(documento);
    const std::string raiz = documento.Name();
    const bool processada = raiz == "nfeProc" || raiz == "procNFe";
    TXmlNode inf;
    double versao = 0;
    if (processada) documento = Filho(documento, "NFe");
    if (documento) {
        inf = Filho(documento, "infNFe");
        if (!inf) throw ENFeXmlReaderException("Arquivo xml incorreto: elemento infNFe não encontrado em " + raiz);
        if (!inf.HasAttribute("Id")) throw ENFeXmlReaderException("Não encontrei o atributo: Id (infNFe)");
        if (!inf.HasAttribute("versao")) throw ENFeXmlReaderException("Não encontrei o atributo: versao (infNFe)");
        versao = LerVersao(inf.Attribute("versao"));
    }
    // From here on the document is an NF-e: a value that does not convert is a reading error named
    // in the alerts, and the reading stops there (no value is ever taken for another).
    try {
        if (processada) LerProtNFe(nfe, Filho(Document().Root(), "protNFe"));
        if (!documento) return true;
        nfe.infNFe.ID = inf.Attribute("Id");
        nfe.infNFe.Versao = versao;
        const TContexto c{nfe, nfe.infNFe.Versao};
        LerInfNFe(c, inf);
        LerInfNFeSupl(nfe.infNFeSupl, Filho(documento, "infNFeSupl"));
        LerInfPAA(nfe.infPAA, Filho(documento, "infPAA"));
        if (const TXmlNode sig = Filho(documento, "Signature")) LerSignature(sig, nfe.signature);
    } catch (const ENFeXmlReaderException& e) {
        ListaDeAlertas.Add(e.what());
        return false;
    }
    return true;
}
