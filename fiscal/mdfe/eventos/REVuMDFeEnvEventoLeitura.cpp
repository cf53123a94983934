// Events loaded into the list: from a stored event XML through the reply reader, and from the INI
// text with which callers describe the events to send.
#include "fiscal/mdfe/eventos/REVuMDFeEnvEvento.h"

#include "fiscal/mdfe/eventos/REVuMDFeRetEnvEvento.h"

#include "fiscal/common/dfe/REVuDFeLeitorIni.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace mdfe {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

template <class E>
E Codigo(E (*conversao)(bool&, std::string_view), const std::string& s)
{
    bool ok = false;
    return conversao(ok, s);
}

std::string Numero(int n, int digitos) { return PadLeft(std::to_string(n), digitos, '0'); }

// The detail sections carry no event number: every event of the text reads the same ones.
void LerDetalheIni(const TDFeLeitorIni& ini, TDetEvento& d)
{
    d.infDoc.Clear();
    for (int m = 1; m <= 9999; ++m) {
        const std::string sec = "infDoc" + Numero(m, 4);
        const std::string chave = ini.S(sec, "chNFe", "FIM");
        if (chave == "FIM" || Trim(chave).empty()) break;
        TInfDocCollectionItem& doc = d.infDoc.New();
        doc.cMunDescarga = ini.I(sec, "cMunDescarga", 0);
        doc.xMunDescarga = ini.S(sec, "xMunDescarga");
        doc.chNFe = chave;
    }

    if (ini.TemSecao("infViagens")) {
        d.infViagens.qtdViagens = ini.I("infViagens", "qtdViagens", 0);
        d.infViagens.nroViagem = ini.I("infViagens", "nroViagem", 0);
    }

    if (!ini.TemSecao("infPag001")) return;
    d.infPag.Clear();
    for (int p = 1; p <= 999; ++p) {
        const std::string sec = "infPag" + Numero(p, 3);
        // A section without a document of either kind ends the list.
        if (ini.S(sec, "CNPJCPF", ini.S(sec, "idEstrangeiro", "FIM")) == "FIM") break;
        TinfPagCollectionItem& pag = d.infPag.New();
        pag.xNome = ini.S(sec, "xNome");
        pag.idEstrangeiro = ini.S(sec, "idEstrangeiro");
        if (pag.idEstrangeiro.empty()) pag.CNPJCPF = ini.S(sec, "CNPJCPF");
        pag.vContrato = ini.V(sec, "vContrato");
        pag.indPag = Codigo(StrToTIndPag, ini.S(sec, "indPag", "0"));
        pag.vAdiant = ini.V(sec, "vAdiant");
        pag.indAntecipaAdiant = Codigo(StrToIndicador, ini.S(sec, "indAntecipaAdiant", "0"));
        pag.tpAntecip = Codigo(StrToTtpAntecip, ini.S(sec, "tpAntecip"));

        for (int c = 1; c <= 999; ++c) {
            const std::string secComp = "Comp" + Numero(p, 3) + Numero(c, 3);
            if (ini.S(secComp, "vComp", "FIM") == "FIM") break;
            TCompCollectionItem& comp = pag.Comp.New();
            comp.tpComp = Codigo(StrToTComp, ini.S(secComp, "tpComp", "01"));
            comp.vComp = ini.V(secComp, "vComp");
            comp.xComp = ini.S(secComp, "xComp");
        }
        if (pag.indPag == TIndPag::ipPrazo) {
            for (int c = 1; c <= 999; ++c) {
                const std::string secPrazo = "infPrazo" + Numero(p, 3) + Numero(c, 3);
                if (ini.S(secPrazo, "vParcela", "FIM") == "FIM") break;
                TInfPrazoCollectionItem& prazo = pag.infPrazo.New();
                prazo.nParcela = ini.I(secPrazo, "nParcela", 1);
                prazo.dVenc = ini.D(secPrazo, "dVenc");
                prazo.vParcela = ini.V(secPrazo, "vParcela");
            }
        }
        const std::string secBanc = "infBanc" + Numero(p, 3);
        if (ini.TemSecao(secBanc)) {
            pag.infBanc.PIX = ini.S(secBanc, "PIX");
            if (pag.infBanc.PIX.empty()) pag.infBanc.CNPJIPEF = ini.S(secBanc, "CNPJIPEF");
            if (pag.infBanc.PIX.empty() && pag.infBanc.CNPJIPEF.empty()) {
                pag.infBanc.codBanco = ini.S(secBanc, "codBanco");
                pag.infBanc.codAgencia = ini.S(secBanc, "codAgencia");
            }
        }
    }
}

}  // namespace

bool TEventoMDFe::LerXMLFromString(const std::string& texto)
{
    TRetEventoMDFe leitor;
    leitor.XmlRetorno = texto.starts_with(kMarcaUtf8) ? texto.substr(kMarcaUtf8.size()) : texto;
    const bool lido = leitor.LerXml();

    TInfEventoCollectionItem& item = Evento.New();
    item.XML = texto;
    item.InfEvento = leitor.InfEvento;
    item.InfEvento.SetcOrgao(leitor.InfEvento.cOrgao());
    item.signature.URI = leitor.signature.URI;
    item.signature.DigestValue = leitor.signature.DigestValue;
    item.signature.SignatureValue = leitor.signature.SignatureValue;
    item.signature.X509Certificate = leitor.signature.X509Certificate;
    if (leitor.retEvento.Count() > 0) {
        const std::string nome = item.RetInfEvento.NomeArquivo;
        item.RetInfEvento = leitor.retEvento[0].RetInfEvento;
        item.RetInfEvento.NomeArquivo = nome;
    }
    return lido;
}

bool TEventoMDFe::LerXML(const std::string& arquivo) { return LerXMLFromString(ReadTextFile(arquivo)); }

bool TEventoMDFe::LerFromIni(const std::string& textoOuArquivo)
{
    Evento.Clear();
    const TDFeLeitorIni ini(LerIniArquivoOuString(textoOuArquivo));
    idLote = StrToInt64Def(Trim(ini.S("EVENTO", "idLote")), 0);
    for (int n = 1; n <= 999; ++n) {
        const std::string sec = "EVENTO" + Numero(n, 3);
        const std::string chave = ini.S(sec, "chMDFe", "FIM");
        if (chave == "FIM" || Trim(chave).empty()) break;
        TInfEvento& ev = Evento.New().InfEvento;
        ev.chMDFe = chave;
        ev.SetcOrgao(ini.I(sec, "cOrgao", 0));
        ev.CNPJCPF = ini.S(sec, "CNPJCPF");
        ev.dhEvento = ini.D(sec, "dhEvento");
        ev.tpEvento = Codigo(StrToTpEventoMDFe, ini.S(sec, "tpEvento"));
        ev.nSeqEvento = ini.I(sec, "nSeqEvento", 1);
        TDetEvento& d = ev.detEvento;
        d.xJust = ini.S(sec, "xJust");
        d.nProt = ini.S(sec, "nProt");
        d.dtEnc = ini.D(sec, "dtEnc");
        d.cUF = ini.I(sec, "cUF", 0);
        d.cMun = ini.I(sec, "cMun", 0);
        d.xNome = ini.S(sec, "xNome");
        d.CPF = ini.S(sec, "CPF");
        d.indEncPorTerceiro = Codigo(StrToIndicador, ini.S(sec, "indEncPorTerceiro", "0"));
        d.cMunCarrega = ini.I(sec, "cMunCarrega", 0);
        d.xMunCarrega = ini.S(sec, "xMunCarrega");
        LerDetalheIni(ini, d);
    }
    return true;
}

}  // namespace mdfe
