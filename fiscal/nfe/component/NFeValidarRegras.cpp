#include "fiscal/nfe/component/NFeValidarRegras.h"

#include "fiscal/nfe/component/NFeValidarRegrasInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace regras_nfe;

namespace {

constexpr double kMinuto = 1.0 / (24 * 60);

bool Definida(TDateTime d) { return d.Value() != 0; }

}  // namespace

void TNFeValidarRegras::Falha(const std::string& msg) { Erros += msg + "\n"; }
void TNFeValidarRegras::FalhaItem(const std::string& msg, int nItem)
{
    Erros += msg + "[nItem: " + IntToStr(nItem) + "]\n";
}

bool TNFeValidarRegras::Validar(TDateTime agora)
{
    Erros.clear();
    m_agora = agora;
    Gerais();
    if (m_nfe.Ide.modelo == 55)
        NFe55();
    else if (m_nfe.Ide.modelo == 65)
        NFCe65();
    Comuns();
    TSomas s;
    Itens(s);
    Totais(s);
    Pagamentos();
    if (!Erros.empty())
        Erros = "Erro(s) nas Regras de negócios da NF-e: " + IntToStr(m_nfe.Ide.nNF) + "\n" + Erros;
    return Erros.empty();
}

void TNFeValidarRegras::Gerais()
{
    const TIde& ide = m_nfe.Ide;
    if (Dois(m_nfe.Emit.EnderEmit.cMun) != CodigoUF)
        Falha("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    if (ide.dEmi < m_agora - 30.0)
        Falha("228-Rejeição: Data de Emissão muito atrasada");
    if (VersaoDF < 3.10 - 1e-6)
        Falha("701-Rejeição: Versão inválida");
    if (ide.dEmi > m_agora + 5 * kMinuto)
        Falha("703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
    if (ide.cNF == ide.nNF || !ValidarCodigoDFe(ide.cNF, ide.nNF))
        Falha("897-Rejeição: Código numérico em formato inválido ");
}

void TNFeValidarRegras::NFe55()
{
    const TIde& ide = m_nfe.Ide;
    const TDest& dest = m_nfe.Dest;
    const std::string ufEmit = m_nfe.Emit.EnderEmit.UF;
    const std::string ufDest = dest.EnderDest.UF;
    const std::string docDest = OnlyNumber(dest.CNPJCPF);
    if (ide.finNFe == TdfeFinalidadeNFe::fnDevolucao && ide.NFref.Count() == 0) {
        bool chaveItem = false;
        for (int i = 0; i < m_nfe.Det.Count(); ++i)
            chaveItem = chaveItem || Dado(m_nfe.Det[i].DFeReferenciado.chaveAcesso);
        if (!chaveItem)
            Falha("321-Rejeição: NF-e devolução não possui NF referenciada");
    }
    if (Definida(ide.dSaiEnt) && ide.dSaiEnt > m_agora + 30.0)
        Falha("504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    if (Definida(ide.dSaiEnt) && ide.dSaiEnt < m_agora - 30.0)
        Falha("505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    if (Definida(ide.dSaiEnt) && ide.dSaiEnt < ide.dEmi)
        Falha("506-Rejeição: Data de Saída menor que a Data de Emissão");
    if (ide.tpImp == TREVuTipoImpressao::tiNFCe || ide.tpImp == TREVuTipoImpressao::tiMsgEletronica)
        Falha("710-Rejeição: NF-e com formato de DANFE inválido");
    if (ide.tpEmis == TREVuTipoEmissao::teOffLine)
        Falha("711-Rejeição: NF-e com contingência off-line");
    if (ide.finNFe == TdfeFinalidadeNFe::fnComplementar) {
        if (ide.NFref.Count() == 0)
            Falha("254-Rejeição: NF-e complementar não possui NF referenciada");
        if (ide.NFref.Count() > 1)
            Falha("255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
        if (ide.NFref.Count() == 1) {
            const TNFrefCollectionItem& r = ide.NFref[0];
            const std::string emit = OnlyNumber(m_nfe.Emit.CNPJCPF);
            if ((Dado(r.RefNF.CNPJ) && OnlyNumber(r.RefNF.CNPJ) != emit) ||
                (Dado(r.RefNFP.CNPJCPF) && OnlyNumber(r.RefNFP.CNPJCPF) != emit))
                Falha("269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
            const int cUFEmit = UFtoCUF(ufEmit);
            if ((r.RefNF.nNF > 0 && r.RefNF.cUF != cUFEmit) || (r.RefNFP.nNF > 0 && r.RefNFP.cUF != cUFEmit))
                Falha("678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
        }
    }
    if (ide.indPres == TdfePresencaComprador::pcEntregaDomicilio)
        Falha("794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
    if (!docDest.empty() && docDest.size() <= 11 && !ValidarCPFDFe(docDest))
        Falha("237-Rejeição: CPF do destinatário inválido");
    if (ide.idDest == TdfeDestinoOperacao::doInterestadual && docDest.empty())
        Falha("721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
    if (ide.idDest == TdfeDestinoOperacao::doInterna && Dado(dest.idEstrangeiro) &&
        ide.indFinal != TdfeConsumidorFinal::cfConsumidorFinal)
        Falha("723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
    if (!Dado(dest.xNome))
        Falha("724-Rejeição: NF-e sem o nome do destinatário");
    if (!Dado(dest.EnderDest.xLgr))
        Falha("726-Rejeição: NF-e sem a informação de endereço do destinatário");
    // An operation with the exterior must name the municipality 9999999.
    if (ide.idDest == TdfeDestinoOperacao::doExterior && dest.EnderDest.cMun != 9999999)
        Falha("509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
    if (ide.idDest == TdfeDestinoOperacao::doExterior && ufDest != "EX")
        Falha("727-Rejeição: Operação com Exterior e UF diferente de EX");
    if (ide.idDest == TdfeDestinoOperacao::doInterestadual && ufDest == "EX")
        Falha("771-Rejeição: Operação Interestadual e UF de destino com EX");
    if (ide.idDest == TdfeDestinoOperacao::doInterna && ufDest != ufEmit &&
        ide.indPres != TdfePresencaComprador::pcPresencial)
        Falha("773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
    if (ide.idDest == TdfeDestinoOperacao::doExterior && dest.indIEDest != TindIEDest::inNaoContribuinte)
        Falha("790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
    if (VersaoDF < 4.0 - 1e-6 && m_nfe.pag.Count() > 0)
        Falha("768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
    if (VersaoDF >= 4.0 - 1e-6 && m_nfe.pag.Count() == 0)
        Falha("769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
    if (VersaoDF < 4.0 - 1e-6)
        return;
    if (ide.indPres == TdfePresencaComprador::pcPresencialForaEstabelecimento && ide.NFref.Count() == 0)
        Falha("864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
              "referenciada");
    const TTransp& t = m_nfe.Transp;
    if (ide.idDest == TdfeDestinoOperacao::doInterestadual &&
        (Dado(t.veicTransp.placa) || Dado(t.veicTransp.UF) || Dado(t.veicTransp.RNTC) || t.Reboque.Count() > 0))
        Falha("868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
    if (ide.finNFe != TdfeFinalidadeNFe::fnNormal && ide.finNFe != TdfeFinalidadeNFe::fnComplementar)
        return;
    const TFat& fat = m_nfe.Cobr.Fat;
    if (fat.vDesc.Raw() > fat.vOrig.Raw() + 10)
        Falha("895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
    if (!Iguais(fat.vLiq, fat.vOrig - fat.vDesc))
        Falha("902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
    const TDateTime diaEmissao(std::floor(ide.dEmi.Value()));
    TDateTime anterior = diaEmissao;
    Currency somaDup;
    for (int i = 0; i < m_nfe.Cobr.Dup.Count(); ++i) {
        const TDupCollectionItem& d = m_nfe.Cobr.Dup[i];
        somaDup += d.vDup;
        if (!Dado(d.nDup))
            Falha("857-Rejeição: Número da parcela inválido ou não informado");
        if (d.dVenc < diaEmissao)
            Falha("894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
        if (d.dVenc < anterior)
            Falha("867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da "
                  "parcela anterior");
        anterior = d.dVenc;
    }
    if (m_nfe.Cobr.Dup.Count() > 0) {
        const Currency alvo = AcimaDeZero(fat.vLiq) ? fat.vLiq : fat.vOrig - fat.vDesc;
        if (somaDup.Raw() + 10 < alvo.Raw())
            Falha("851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
    }
}

void TNFeValidarRegras::NFCe65()
{
    const TIde& ide = m_nfe.Ide;
    const TDest& dest = m_nfe.Dest;
    const TTransp& t = m_nfe.Transp;
    const bool domicilio = ide.indPres == TdfePresencaComprador::pcEntregaDomicilio;
    if (dest.indIEDest == TindIEDest::inContribuinte && Dado(dest.IE))
        Falha("789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
    const bool formaOnline = ide.tpEmis == TREVuTipoEmissao::teNormal || ide.tpEmis == TREVuTipoEmissao::teSCAN ||
                             ide.tpEmis == TREVuTipoEmissao::teSVCAN || ide.tpEmis == TREVuTipoEmissao::teSVCRS;
    if (ide.dEmi < m_agora - 10 * kMinuto && formaOnline)
        Falha("704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
    if (Definida(ide.dSaiEnt))
        Falha("705-Rejeição: NFC-e com data de entrada/saída");
    if (ide.tpNF == TTipoNFe::tnEntrada)
        Falha("706-Rejeição: NFC-e para operação de entrada");
    if (ide.idDest != TdfeDestinoOperacao::doInterna)
        Falha("707-NFC-e para operação interestadual ou com o exterior");
    if (ide.tpImp != TREVuTipoImpressao::tiNFCe && ide.tpImp != TREVuTipoImpressao::tiMsgEletronica)
        Falha("709-Rejeição: NFC-e com formato de DANFE inválido");
    if (ide.tpEmis == TREVuTipoEmissao::teSCAN)
        Falha("782-Rejeição: NFC-e não é autorizada pelo SCAN");
    if (ide.tpEmis == TREVuTipoEmissao::teSVCAN || ide.tpEmis == TREVuTipoEmissao::teSVCRS)
        Falha("783-Rejeição: NFC-e não é autorizada pela SVC");
    if (ide.finNFe != TdfeFinalidadeNFe::fnNormal)
        Falha("715-Rejeição: Rejeição: NFC-e com finalidade inválida");
    if (ide.indFinal == TdfeConsumidorFinal::cfNao)
        Falha("716-Rejeição: NFC-e em operação não destinada a consumidor final");
    if (ide.indPres != TdfePresencaComprador::pcPresencial && !domicilio)
        Falha("717-Rejeição: NFC-e em operação não presencial");
    // The states that forbid home delivery: none is known, the list holds a placeholder.
    if (domicilio && m_nfe.Emit.EnderEmit.UF == "XX")
        Falha("785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
    if (ide.NFref.Count() > 0)
        Falha("708-Rejeição: NFC-e não pode referenciar documento fiscal");
    if (Dado(m_nfe.Emit.IEST))
        Falha("718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
    if (domicilio && !Dado(m_nfe.Entrega.xLgr) && !Dado(dest.EnderDest.xLgr))
        Falha("787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
    if (Dado(dest.IE))
        Falha("729-Rejeição: NFC-e com informação da IE do destinatário");
    if (Dado(dest.ISUF))
        Falha("730-Rejeição: NFC-e com Inscrição Suframa");
    if (t.modFrete != TdfeModalidadeFrete::mfSemFrete && !domicilio)
        Falha("753-Rejeição: NFC-e com Frete");
    const TTransporta& tr = t.Transporta;
    if (!domicilio && (Dado(tr.CNPJCPF) || Dado(tr.xNome) || Dado(tr.IE) || Dado(tr.xEnder) || Dado(tr.xMun) ||
                       Dado(tr.UF)))
        Falha("754-Rejeição: NFC-e com dados do Transportador");
    if (domicilio && (!Dado(tr.CNPJCPF) || !Dado(tr.xNome)))
        Falha("786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
    const TretTransp& rt = t.retTransp;
    if (AcimaDeZero(rt.vServ) || AcimaDeZero(rt.vBCRet) || AcimaDeZero(rt.pICMSRet) || AcimaDeZero(rt.vICMSRet) ||
        Dado(rt.CFOP) || rt.cMunFG > 0)
        Falha("755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
    if (Dado(t.veicTransp.placa) || Dado(t.veicTransp.UF) || Dado(t.veicTransp.RNTC))
        Falha("756-Rejeição: NFC-e com dados do veículo de Transporte");
    if (t.Reboque.Count() > 0)
        Falha("757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
    if (Dado(t.vagao))
        Falha("758-Rejeição: NFC-e com dados do Vagão de Transporte");
    if (Dado(t.balsa))
        Falha("759-Rejeição: NFC-e com dados da Balsa de Transporte");
    const TCobr& c = m_nfe.Cobr;
    if (Dado(c.Fat.nFat) || AcimaDeZero(c.Fat.vOrig) || AcimaDeZero(c.Fat.vDesc) || AcimaDeZero(c.Fat.vLiq) ||
        c.Dup.Count() > 0)
        Falha("760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
    if (m_nfe.pag.Count() == 0)
        Falha("769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
    if (Dado(m_nfe.compra.xNEmp) || Dado(m_nfe.compra.xPed) || Dado(m_nfe.compra.xCont))
        Falha("762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
    if (Dado(m_nfe.cana.safra) || Dado(m_nfe.cana.ref) || m_nfe.cana.fordia.Count() > 0 || m_nfe.cana.deduc.Count() > 0)
        Falha("763-Rejeição: NFC-e com dados de aquisição de Cana");
}
