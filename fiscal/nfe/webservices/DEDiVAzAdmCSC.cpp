#include "fiscal/nfe/webservices/DEDiVAzAdmCSC.h"

#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

std::string CodigoOperacao(TdfeIndOperacao op)
{
    switch (op) {
    case TdfeIndOperacao::ioNovoCSC: return "2";
    case TdfeIndOperacao::ioRevogaCSC: return "3";
    default: return "1";
    }
}

} // namespace

std::string TAdmCSCNFCe::GerarXML() const
{
    std::string s = "<admCscNFCe xmlns=\"" + std::string(kNFeNamespace) + "\" versao=\"" + Versao + "\"><tpAmb>" +
                    TpAmbToStr(tpAmb) + "</tpAmb><indOp>" + CodigoOperacao(indOP) + "</indOp><raizCNPJ>" + raizCNPJ +
                    "</raizCNPJ>";
    if (indOP == TdfeIndOperacao::ioRevogaCSC)
        s += "<dadosCsc><idCsc>" + FormatFloat("000000", idCsc) + "</idCsc><codigoCsc>" + codigoCsc +
             "</codigoCsc></dadosCsc>";
    return s + "</admCscNFCe>";
}

std::string TAdmCSCNFCe::ObterNomeArquivo() const { return FormatDateTime("yyyymmddhhnnss", Now()) + "-ped-csc.xml"; }

bool TRetAdmCSCNFCe::LerXml()
{
    MsgErro.clear();
    using nfe_webservices::InteiroTag;
    using nfe_webservices::TextoTag;
    if (Trim(XmlRetorno).empty())
        return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const xml::TXmlNode raiz = doc.Root();
        versao = raiz.Attribute("versao");
        tpAmb = nfe_webservices::AmbienteTag(raiz, tpAmb);
        const std::string op = TextoTag(raiz, "indOp");
        indOP = op == "2" ? TdfeIndOperacao::ioNovoCSC
                          : op == "3" ? TdfeIndOperacao::ioRevogaCSC : TdfeIndOperacao::ioConsultaCSC;
        cStat = InteiroTag(raiz, "cStat");
        xMotivo = TextoTag(raiz, "xMotivo");
        dadosCsc.Clear();
        for (const xml::TXmlNode& d : raiz.Children("dadosCsc")) {
            TRetdadosCscCollectionItem& item = dadosCsc.New();
            item.idCsc = InteiroTag(d, "idCsc");
            item.codigoCsc = TextoTag(d, "codigoCsc");
        }
        return true;
    } catch (const std::exception& e) {
        MsgErro = e.what();
        return false;
    }
}
