// Events loaded into the list: from an event XML through the reply reader, and from the INI text
// with which callers describe the events to send.
#include "fiscal/cte/eventos/REVuCTeEnvEvento.h"

#include "fiscal/cte/eventos/REVuCTeRetEnvEvento.h"

#include "fiscal/common/dfe/REVuDFeLeitorIni.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace cte {

namespace {

using T = TREVuTipoEvento;

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

template <class Conv>
auto Codigo(Conv conv, const std::string& s)
{
    bool ok = false;
    return conv(ok, s);
}

std::string Numero(int n, int digitos)
{
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", digitos, n);
    return b;
}

// The values of an INI description are read with fixed forms, not the process's settings.
using TLeitorIni = TDFeLeitorIni;

// The end of a numbered list: "FIM" or a blank value.
bool Fim(const std::string& valor)
{
    return valor == "FIM" || Trim(valor).empty();
}

void LerParteIni(const TLeitorIni& ini, const std::string& sec, TInfRemDest& p)
{
    p.CNPJCPF = ini.S(sec, "CNPJCPF");
    p.IE = ini.S(sec, "IE");
    p.UF = ini.S(sec, "UF");
    p.xNome = ini.S(sec, "xNome");
}

void LerGTVIni(const TLeitorIni& ini, TInfGTVCollection& lista)
{
    lista.Clear();
    for (int n = 1; n <= 999; ++n) {
        const std::string sec = "infGTV" + Numero(n, 3);
        const std::string nDoc = ini.S(sec, "nDoc", "FIM");
        if (Fim(nDoc)) return;
        TInfGTVCollectionItem& g = lista.New();
        g.nDoc = nDoc;
        g.id = ini.S(sec, "id");
        g.serie = ini.S(sec, "serie");
        g.subserie = ini.S(sec, "subserie");
        g.dEmi = ini.D(sec, "dEmi");
        g.nDV = ini.I(sec, "nDV", 0);
        g.qCarga = ini.V(sec, "qCarga");
        g.placa = ini.S(sec, "placa");
        g.UF = ini.S(sec, "UF");
        g.RNTRC = ini.S(sec, "RNTRC");
        for (int e = 1; e <= 999; ++e) {
            const std::string secEsp = "infEspecie" + Numero(n, 3) + Numero(e, 3);
            const std::string tp = ini.S(secEsp, "tpEspecie", "FIM");
            if (Fim(tp)) break;
            TInfEspecieCollectionItem& esp = g.infEspecie.New();
            esp.tpEspecie = Codigo(StrToTpEspecie, tp);
            esp.vEspecie = ini.V(secEsp, "vEspecie");
        }
        // A GTV without its sender or recipient ends the list where it stands.
        const std::string secRem = "rem" + Numero(n, 3);
        if (Fim(ini.S(secRem, "CNPJCPF", "FIM"))) return;
        LerParteIni(ini, secRem, g.rem);
        const std::string secDest = "dest" + Numero(n, 3);
        if (Fim(ini.S(secDest, "CNPJCPF", "FIM"))) return;
        LerParteIni(ini, secDest, g.dest);
    }
}

void LerEntregasIni(const TLeitorIni& ini, TInfEntregaCollection& lista)
{
    lista.Clear();
    for (int n = 1; n <= 9999; ++n) {
        const std::string chave = ini.S("infEntrega" + Numero(n, 4), "chNFe", "FIM");
        if (Fim(chave)) return;
        lista.New().chNFe = chave;
    }
}

void LerDetalheIni(const TLeitorIni& ini, const std::string& sec, TInfEvento& ev)
{
    TDetEvento& d = ev.detEvento;
    switch (ev.tpEvento) {
    case T::teCCe:
        d.infCorrecao.Clear();
        for (int n = 1; n <= 999; ++n) {
            const std::string secDet = "DETEVENTO" + Numero(n, 3);
            const std::string grupo = ini.S(secDet, "grupoAlterado", "FIM");
            if (Fim(grupo)) break;
            TInfCorrecaoCollectionItem& c = d.infCorrecao.New();
            c.grupoAlterado = grupo;
            c.campoAlterado = ini.S(secDet, "campoAlterado");
            c.valorAlterado = ini.S(secDet, "valorAlterado");
            c.nroItemAlterado = ini.I(secDet, "nroItemAlterado", 0);
        }
        break;
    case T::teEPEC:
        d.vICMS = ini.V(sec, "vICMS");
        d.vICMSST = ini.V(sec, "vICMSST");
        d.vTPrest = ini.V(sec, "vTPrest");
        d.vCarga = ini.V(sec, "vCarga");
        d.modal = Codigo(StrToTpModal, ini.S(sec, "modal", "01"));
        d.UFIni = ini.S(sec, "UFIni");
        d.UFFim = ini.S(sec, "UFFim");
        d.dhEmi = ini.D(sec, "dhEmi");
        d.toma = Codigo(StrToToma, ini.S("TOMADOR", "toma", "1"));
        d.UF = ini.S("TOMADOR", "UF");
        d.CNPJCPF = ini.S("TOMADOR", "CNPJCPF");
        d.IE = ini.S("TOMADOR", "IE");
        break;
    case T::teMultiModal:
        d.xRegistro = ini.S(sec, "xRegistro");
        d.nDoc = ini.S(sec, "nDoc");
        break;
    case T::tePrestDesacordo: d.xOBS = ini.S(sec, "xObs"); break;
    case T::teGTV: LerGTVIni(ini, d.infGTV); break;
    case T::teComprEntrega:
        d.nProt = ini.S(sec, "nProt");
        d.UF = ini.S(sec, "UF");
        d.dhEntrega = ini.D(sec, "dhEntrega");
        d.nDoc = ini.S(sec, "nDoc");
        d.xNome = ini.S(sec, "xNome");
        d.latitude = ini.N(sec, "latitude");
        d.longitude = ini.N(sec, "longitude");
        d.hashEntrega = ini.S(sec, "hashEntrega");
        d.dhHashEntrega = ini.D(sec, "dhHashEntrega");
        LerEntregasIni(ini, d.infEntrega);
        break;
    case T::teCancPrestDesacordo: d.nProt = ini.S(sec, "nProt"); break;
    case T::teInsucessoEntregaCTe:
        d.nProt = ini.S(sec, "nProt");
        d.dhTentativaEntrega = ini.D(sec, "dhTentativaEntrega");
        d.nTentativa = ini.I(sec, "nTentativa", 0);
        d.tpMotivo = Codigo(StrToTpMotivoCTe, ini.S(sec, "tpMotivo", "1"));
        d.xJustMotivo = ini.S(sec, "xJustMotivo");
        d.latitude = ini.N(sec, "latitude");
        d.longitude = ini.N(sec, "longitude");
        d.hashTentativaEntrega = ini.S(sec, "hashTentativaEntrega");
        d.dhHashTentativaEntrega = ini.D(sec, "dhHashTentativaEntrega");
        LerEntregasIni(ini, d.infEntrega);
        break;
    case T::teVinculoPgto:
        d.pgto.nPag = ini.I(sec, "nPag", 0);
        d.pgto.idTransacao = ini.S(sec, "idTransacao");
        d.pgto.tpMeioPgto = ini.S(sec, "tpMeioPgto");
        d.pgto.CNPJReceb = ini.S(sec, "CNPJReceb");
        d.pgto.CNPJBasePSP = ini.S(sec, "CNPJBasePSP");
        break;
    case T::teCancVinculoPgto: d.nProtVincPgto = ini.S(sec, "nProtVincPgto"); break;
    default: break;
    }
}

}  // namespace

bool TEventoCTe::LerXMLFromString(const std::string& texto)
{
    TRetEventoCTe leitor;
    leitor.XmlRetorno = texto.starts_with(kMarcaUtf8) ? texto.substr(kMarcaUtf8.size()) : texto;
    const bool lido = leitor.LerXml();

    TInfEventoCollectionItem& item = Evento.New();
    item.XML = texto;
    TInfEvento& ev = item.InfEvento;
    ev = leitor.InfEvento;
    ev.SetcOrgao(leitor.InfEvento.cOrgao());
    // The details the event files carry; what only the authority's own events hold stays out.
    TDetEvento& d = ev.detEvento;
    d.SetxCondUso({});
    d.MDFe = TMDFe();
    d.emit = TInfRemDest();
    d.cUFTransito = d.cUnidFiscal = 0;
    d.xUnidFiscal.clear();
    d.dhPass = TDateTime();
    d.CPFFunc.clear();
    d.xFunc.clear();
    d.tpTransm.clear();
    d.tpSentido.clear();
    d.placa.clear();
    d.chMDFe.clear();
    d.SegCodBarras.clear();
    if (leitor.retEvento.Count() > 0) item.RetInfEvento = leitor.retEvento[0].RetInfEvento;
    item.signature.URI = leitor.signature.URI;
    item.signature.DigestValue = leitor.signature.DigestValue;
    item.signature.SignatureValue = leitor.signature.SignatureValue;
    item.signature.X509Certificate = leitor.signature.X509Certificate;
    return lido;
}

bool TEventoCTe::LerXML(const std::string& arquivo) { return LerXMLFromString(ReadTextFile(arquivo)); }

bool TEventoCTe::LerFromIni(const std::string& textoOuArquivo, bool)
{
    Evento.Clear();
    const TLeitorIni ini(LerIniArquivoOuString(textoOuArquivo));
    idLote = StrToInt64Def(Trim(ini.S("EVENTO", "idLote")), 0);
    for (int n = 1; n <= 999; ++n) {
        const std::string sec = "EVENTO" + Numero(n, 3);
        const std::string chave = ini.S(sec, "chCTe", "FIM");
        if (Fim(chave)) break;
        TInfEvento& ev = Evento.New().InfEvento;
        ev.chCTe = chave;
        ev.SetcOrgao(ini.I(sec, "cOrgao", 0));
        ev.CNPJ = ini.S(sec, "CNPJ");
        ev.dhEvento = ini.D(sec, "dhEvento");
        ev.tpEvento = LerTipoEventoCTe(ini.S(sec, "tpEvento"));
        ev.nSeqEvento = ini.I(sec, "nSeqEvento", 1);
        ev.detEvento.xJust = ini.S(sec, "xJust");
        ev.detEvento.nProt = ini.S(sec, "nProt");
        ev.detEvento.nProtCE = ini.S(sec, "nProtCE");
        ev.detEvento.nProtIE = ini.S(sec, "nProtIE");
        ev.detEvento.SetxCondUso({});
        LerDetalheIni(ini, sec, ev);
    }
    return true;
}

}  // namespace cte
