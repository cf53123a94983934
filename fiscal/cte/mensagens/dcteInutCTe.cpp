#include "fiscal/cte/mensagens/dcteInutCTe.h"

#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>
#include <exception>

namespace cte {

namespace {

using C = TREVuTipoCampo;

std::string Digitos(int n, int largura)
{
    char b[24];
    std::snprintf(b, sizeof b, "%0*d", largura, n);
    return b;
}

}  // namespace

TinutCTe::TinutCTe() { Gerador.Opcoes.QuebraLinha = ";"; }

bool TinutCTe::GerarXML()
{
    Gerador.Clear();
    ID = "ID" + Digitos(cUF, 2) + OnlyNumber(CNPJ) + Digitos(modelo, 2) + Digitos(serie, 3) + Digitos(nCTIni, 9) +
         Digitos(nCTFin, 9);

    TGerador& g = Gerador;
    g.wGrupo("inutCTe xmlns=\"" + std::string(kCTeNamespace) + "\" versao=\"" + Versao + "\"");
    g.wGrupo("infInut Id=\"" + ID + "\"");
    if (ID.size() < 39) g.wAlerta("DP04", "ID", "", "ID de inutilização inválido");
    g.wCampo(C::tcStr, "DP05", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
    g.wCampo(C::tcStr, "DP06", "xServ", 10, 10, 1, "INUTILIZAR");
    g.wCampo(C::tcInt, "DP07", "cUF", 2, 2, 1, cUF, "Código IBGE da UF");
    if (!ValidarCodigoUF(cUF)) g.wAlerta("DP07", "cUF", "Código IBGE da UF", "Conteúdo inválido");
    if (ano > 2000) ano -= 2000;
    g.wCampo(C::tcInt, "DP08", "ano", 2, 2, 1, ano, "Ano");
    const std::string cnpj = OnlyNumber(CNPJ);
    g.wCampo(C::tcStr, "DP09", "CNPJ", 14, 14, 1, cnpj, "CNPJ(MF)");
    if (!ValidarCNPJDFe(cnpj)) g.wAlerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    g.wCampo(C::tcInt, "DP10", "mod", 2, 2, 1, modelo, "Modelo do Documento Fiscal");
    g.wCampo(C::tcInt, "DP11", "serie", 1, 3, 1, serie, "Série do Documento Fiscal");
    g.wCampo(C::tcInt, "DP12", "nCTIni", 1, 9, 1, nCTIni, "Numero inicial");
    g.wCampo(C::tcInt, "DP13", "nCTFin", 1, 9, 1, nCTFin, "Numero final");
    if (nCTFin < nCTIni)
        g.wAlerta("DP13", "nCTFin", "Numero final", "O numero final não pode ser menor que o inicial");
    g.wCampo(C::tcStr, "CP14", "xJust", 15, 255, 1, xJust, "Justificativa");
    g.wGrupo("/infInut");
    if (!signature.URI.empty()) {
        // The signature is written by a generator of its own; its size alerts are its own result.
        TGerador assinatura;
        assinatura.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
        GerarSignatureGerador(signature, assinatura);
        g.wTexto(assinatura.ArquivoFormatoXML);
    }
    g.wGrupo("/inutCTe");
    return g.ListaDeAlertas.Count() == 0;
}

bool TinutCTe::LerXML(const std::string& arquivo)
{
    try {
        return LerXMLFromString(ReadTextFile(arquivo));
    } catch (const std::exception&) {
        return false;
    }
}

bool TinutCTe::LerXMLFromString(const std::string& texto)
{
    try {
        Leitor.Arquivo = texto;
        if (!Leitor.rExtrai(1, "inutCTe").empty()) Versao = Leitor.rAtributo("versao");
        if (!Leitor.rExtrai(1, "infInut").empty()) {
            ID = Leitor.rAtributo("Id=");
            bool ok = false;
            tpAmb = StrToTpAmb(ok, Leitor.rCampo(C::tcStr, "tpAmb").AsString());
            cUF = Leitor.rCampo(C::tcInt, "cUF").AsInteger();
            ano = Leitor.rCampo(C::tcInt, "ano").AsInteger();
            CNPJ = Leitor.rCampo(C::tcStr, "CNPJ").AsString();
            modelo = Leitor.rCampo(C::tcInt, "mod").AsInteger();
            serie = Leitor.rCampo(C::tcInt, "serie").AsInteger();
            nCTIni = Leitor.rCampo(C::tcInt, "nCTIni").AsInteger();
            nCTFin = Leitor.rCampo(C::tcInt, "nCTFin").AsInteger();
            xJust = Leitor.rCampo(C::tcStr, "xJust").AsString();
        }
        if (!Leitor.rExtrai(1, "Signature").empty()) {
            signature.URI = Leitor.rAtributo("URI=", "<Reference");
            signature.DigestValue = Leitor.rCampo(C::tcStr, "DigestValue").AsString();
            signature.SignatureValue = Leitor.rCampo(C::tcStr, "SignatureValue").AsString();
            signature.X509Certificate = Leitor.rCampo(C::tcStr, "X509Certificate").AsString();
        }

        TRetInutCTe ret;
        ret.Leitor.Arquivo = texto;
        const bool lido = ret.LerXml();
        if (ID.empty()) {
            ID = ret.Id;
            tpAmb = ret.tpAmb;
        }
        RetInutCTe.Id = ret.Id;
        RetInutCTe.tpAmb = ret.tpAmb;
        RetInutCTe.verAplic = ret.verAplic;
        RetInutCTe.cStat = ret.cStat;
        RetInutCTe.xMotivo = ret.xMotivo;
        RetInutCTe.cUF = ret.cUF;
        RetInutCTe.xJust = ret.xJust;
        RetInutCTe.ano = ret.ano;
        RetInutCTe.CNPJ = ret.CNPJ;
        RetInutCTe.Modelo = ret.Modelo;
        RetInutCTe.Serie = ret.Serie;
        RetInutCTe.nCTIni = ret.nCTIni;
        RetInutCTe.nCTFin = ret.nCTFin;
        RetInutCTe.dhRecbto = ret.dhRecbto;
        RetInutCTe.nProt = ret.nProt;
        return lido;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace cte
