#pragma once
// The identification of a CT-e family document (infCte's attributes and ide with its takers, states
// crossed and government purchase), its complement (compl with the air flow, the scheduled delivery
// and the remarks), the persons authorised to obtain the XML, the software responsible and the
// supplementary QR-code text.

#include "fiscal/cte/conversions/dcteConversaoCTe.h"
#include "fiscal/cte/model/REVuCTeLacres.h"
#include "fiscal/cte/model/REVuCTePartes.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte {

// infCte's attributes.
class TInfCTe {
public:
    std::string Id;     // "CTe" followed by the 44-digit access key
    double versao = 0;  // layout version: 2.00, 3.00 or 4.00
};

// toma3: the taker chosen among the parties.
class TToma03 {
public:
    TdcteTomador Toma = TdcteTomador::tmRemetente;
};

// toma4: a taker outside the parties.
class TToma4 {
public:
    TdcteTomador toma = TdcteTomador::tmRemetente;
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderToma;
    std::string email;
};

// infPercurso: a state crossed.
class TinfPercursoCollectionItem {
public:
    std::string UFPer;
};
using TinfPercursoCollection = TNFeLista<TinfPercursoCollectionItem>;

// refDFe: an earlier fiscal document of a government purchase.
class TrefDFeCollectionItem {
public:
    std::string refDFeAnt;
};
// The one list of the model filled through New alone.
class TrefDFeCollection : public TNFeLista<TrefDFeCollectionItem> {
public:
    TrefDFeCollectionItem& Add() = delete;
};

// gCompraGov: a government purchase with reduced rate.
class TgCompraGovReduzido {
public:
    TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
    double pRedutor = 0;  // reduction percentage
    TtpOperGov tpOperGov = TtpOperGov::togNenhum;
    TrefDFeCollection refDFe;
};

// ide.
class TIde {
public:
    int cUF = 0;
    int cCT = 0;  // numeric code of the access key, eight digits
    int CFOP = 0;
    std::string natOp;
    TdcteFormaPagamento forPag = TdcteFormaPagamento::fpPago;  // layout 2.00
    int modelo = 0;                                            // 57, 64 or 67 (tag mod)
    int serie = 0;
    int nCT = 0;
    TDateTime dhEmi;
    TREVuTipoImpressao tpImp = TREVuTipoImpressao::tiSemGeracao;
    TREVuTipoEmissao tpEmis = TREVuTipoEmissao::teNormal;
    int cDV = 0;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    TdcteTipoCTe tpCTe = TdcteTipoCTe::tcNormal;
    TREVuProcessoEmissao procEmi = TREVuProcessoEmissao::peAplicativoContribuinte;
    std::string verProc;
    TIndicador indGlobalizado = TIndicador::tiNao;
    std::string refCTe;
    int cMunEnv = 0;
    std::string xMunEnv, UFEnv;
    TModal modal = TModal::mdRodoviario;
    TdcteTipoServico tpServ = TdcteTipoServico::tsNormal;
    int cMunIni = 0;
    std::string xMunIni, UFIni;
    int cMunFim = 0;
    std::string xMunFim, UFFim;
    TdcteRetira retira = TdcteRetira::rtSim;
    std::string xDetRetira;
    TindIEDest indIEToma = TindIEDest::inContribuinte;
    TDateTime dhSaidaOrig;    // GTV-e
    TDateTime dhChegadaDest;  // GTV-e
    TToma03 toma03;
    TToma4 toma4;
    TinfPercursoCollection infPercurso;
    TDateTime dhCont;  // entry into contingency
    std::string xJust;
    TgCompraGovReduzido gCompraGov;
};

// xPass: a place the air cargo passes through.
class TPassCollectionItem {
public:
    std::string xPass;
};
using TPassCollection = TNFeLista<TPassCollectionItem>;

// fluxo: the flow of the cargo (air modal).
class TFluxo {
public:
    std::string xOrig;
    TPassCollection pass;
    std::string xDest, xRota;
};

class TSemData {
public:
    TdcteTipoDataPeriodo tpPer = TdcteTipoDataPeriodo::tdSemData;
};
class TComData {
public:
    TdcteTipoDataPeriodo tpPer = TdcteTipoDataPeriodo::tdSemData;
    TDateTime dProg;
};
class TNoPeriodo {
public:
    TdcteTipoDataPeriodo tpPer = TdcteTipoDataPeriodo::tdSemData;
    TDateTime dIni, dFim;
};
class TSemHora {
public:
    TdcteTipoHorarioIntervalo tpHor = TdcteTipoHorarioIntervalo::thSemHorario;
};
class TComHora {
public:
    TdcteTipoHorarioIntervalo tpHor = TdcteTipoHorarioIntervalo::thSemHorario;
    TDateTime hProg;
};
class TNoInter {
public:
    TdcteTipoHorarioIntervalo tpHor = TdcteTipoHorarioIntervalo::thSemHorario;
    TDateTime hIni, hFim;
};
// Entrega: the scheduled delivery. TipoData and TipoHora say which date group and which time group
// apply.
class TEntrega {
public:
    TdcteTipoDataPeriodo TipoData = TdcteTipoDataPeriodo::tdSemData;
    TdcteTipoHorarioIntervalo TipoHora = TdcteTipoHorarioIntervalo::thSemHorario;
    TSemData semData;
    TComData comData;
    TNoPeriodo noPeriodo;
    TSemHora semHora;
    TComHora comHora;
    TNoInter noInter;
};

// A free remark: the same item serves ObsCont (for the taxpayer) and ObsFisco (for the authority).
class TObsContCollectionItem {
public:
    std::string xCampo, xTexto;
};
using TObsContCollection = TNFeLista<TObsContCollectionItem>;

// compl.
class TCompl {
public:
    std::string xCaracAd, xCaracSer, xEmi;
    TFluxo fluxo;
    TEntrega Entrega;
    std::string origCalc, destCalc, xObs;
    TObsContCollection ObsCont;
    TObsContCollection ObsFisco;
};

// autXML: a CNPJ or CPF allowed to obtain the XML.
class TautXMLCollectionItem {
public:
    std::string CNPJCPF;
};
using TautXMLCollection = TNFeLista<TautXMLCollectionItem>;

// infRespTec.
class TinfRespTec {
public:
    std::string CNPJ, xContato, email, fone;
    int idCSRT = 0;
    std::string hashCSRT;  // from the security code and the access key
};

// infCTeSupl.
class TinfCTeSupl {
public:
    std::string qrCodCTe;
};

}  // namespace cte
