#include "fiscal/nfe/danfe/DEDiVAzDANFEFRDM.h"

#include "fiscal/nfe/danfe/DEDiVAzDANFEClass.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/validators/REVuValidador.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace {

using T = TTipoCampoDANFE;
TCampoDANFE S(const char* n, int t) { return {n, T::String, t}; }
TCampoDANFE F(const char* n) { return {n, T::Float, 0}; }
TCampoDANFE I(const char* n) { return {n, T::Integer, 0}; }

const char* const kCRLF = "\r\n";

std::string Data(TDateTime d) { return d == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy", d); }
std::string DataHora(TDateTime d) { return d == TDateTime() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", d); }
std::string Valor(Currency v) { return FormatarValorBr(v.ToDouble()); }
std::string Valor(double v) { return FormatarValorBr(v); }
bool Cancelamento(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }
bool Denegacao(int cStat) { return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303; }

void AdicionarMensagem(std::string& campo, const std::string& linha)
{
    if (!campo.empty()) campo += kCRLF;
    campo = Trim(campo + linha);
}

// Splits at CR LF, CR or LF and joins with CR LF after every line.
std::string NormalizarLinhas(const std::string& texto)
{
    std::string r, linha;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            r += linha + kCRLF;
            linha.clear();
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            linha += c;
        }
    }
    if (!linha.empty()) r += linha + kCRLF;
    return r;
}

// The address fields an issuer, a recipient and a pick-up or delivery place share.
template <class Endereco>
void CarregarEndereco(TDataSetDANFE& ds, const Endereco& a)
{
    ds.Set("XLgr", a.xLgr);
    ds.Set("Nro", a.nro);
    ds.Set("XCpl", a.xCpl);
    ds.Set("XBairro", a.xBairro);
    ds.Set("UF", a.UF);
    ds.Set("XPais", a.xPais);
    ds.Set("CMun", IntToStr(a.cMun));
    ds.Set("XMun", FormatarNomeMunicipio(a.xMun));
    ds.Set("CEP", FormatarCEPInteiro(a.CEP));
    ds.Set("Fone", FormatarFone(a.fone));
}

template <class Local>
void CarregarLocal(TDataSetDANFE& ds, const Local& l)
{
    ds.Esvaziar();
    if (l.xLgr.empty()) return;
    ds.Append();
    ds.Set("CNPJ", FormatarCNPJouCPF(l.CNPJCPF));
    ds.Set("XNome", l.xNome);
    ds.Set("IE", l.IE);
    CarregarEndereco(ds, l);
}

std::vector<TCampoDANFE> CamposLocal()
{
    return {S("CNPJ", 18), S("XLgr", 60), S("Nro", 60), S("XCpl", 60), S("XBairro", 60), S("CMun", 7),
            S("XMun", 60), S("UF", 2), S("XNome", 60), S("CEP", 9), S("CPais", 4), S("XPais", 60),
            S("Fone", 17), S("IE", 15)};
}

}  // namespace

// --- TDEDiVAzFRClass: the datasets ----------------------------------------------------------------

namespace {
TREVuDFeDANFeReport* OwnerObrigatorio(TREVuDFeDANFeReport* owner)
{
    if (!owner) throw EDEDiVAzException("AOwner deve ser do tipo TREVuDFeDANFeReport");
    return owner;
}
}  // namespace

TDEDiVAzFRClass::TDEDiVAzFRClass(TREVuDFeDANFeReport* owner)
    : cdsIdentificacao("Identificacao",
                       {S("Id", 44), F("Versao"), S("Chave", 60), S("cUF", 2), S("cNF", 9), S("NatOp", 60),
                        S("IndPag", 1), S("Mod_", 2), S("Serie", 3), S("NNF", 11), S("DEmi", 19), S("DSaiEnt", 10),
                        S("TpNF", 1), S("CMunFG", 7), S("TpImp", 1), S("TpEmis", 1), S("CDV", 1), S("TpAmb", 1),
                        S("FinNFe", 1), S("ProcEmi", 1), S("VerProc", 6), S("HoraSaida", 10),
                        S("MensagemFiscal", 200), S("URL", 1000), S("xPed", 20)}),
      cdsEmitente("Emitente", {S("CNPJ", 18), S("XNome", 60), S("XFant", 60), S("XLgr", 60), S("Nro", 60),
                               S("XCpl", 60), S("XBairro", 60), S("CMun", 7), S("XMun", 60), S("UF", 2), S("CEP", 9),
                               S("CPais", 4), S("XPais", 60), S("Fone", 17), S("IE", 15), S("IM", 15), S("IEST", 15),
                               S("CRT", 1), S("DESCR_CST", 30), S("DADOS_ENDERECO", 1000)}),
      cdsDestinatario("Destinatario", {S("CNPJCPF", 20), S("XNome", 60), S("XLgr", 60), S("Nro", 60), S("XCpl", 60),
                                       S("XBairro", 60), S("CMun", 7), S("XMun", 60), S("UF", 2), S("CEP", 9),
                                       S("CPais", 4), S("XPais", 60), S("Fone", 17), S("IE", 18),
                                       S("Consumidor", 400)}),
      cdsDadosProdutos(
          "DadosProdutos",
          {S("CProd", 60),    S("cEAN", 60),      S("XProd", 120),    S("infAdProd", 1000), S("NCM", 9),
           S("EXTIPI", 8),    S("genero", 8),     S("CFOP", 4),       S("UCom", 6),         F("QCom"),
           F("VUnCom"),       S("VProd", 18),     S("cEANTrib", 60),  S("UTrib", 6),        F("QTrib"),
           F("vUnTrib"),      S("vFrete", 18),    S("vOutro", 18),    S("vSeg", 18),        S("vDesc", 18),
           S("ORIGEM", 1),    S("CST", 3),        S("vBC", 18),       S("pICMS", 18),       S("vICMS", 18),
           S("vIPI", 18),     S("vIPIDevol", 18), S("pIPI", 18),      S("VTotTrib", 18),    S("ChaveNFe", 50),
           S("vISSQN", 18),   S("vBcISSQN", 18),  S("vBcST", 18),     S("pMVAST", 18),      S("pICMSST", 18),
           S("vICMSST", 18),  S("DescricaoProduto", 10000), S("Unidade", 14), S("Quantidade", 50),
           S("ValorUnitario", 50), S("ValorLiquido", 18), S("ValorAcrescimos", 18), S("ValorDescontos", 18),
           S("xPed", 15),     S("nItemPed", 6)}),
      cdsCalculoImposto("CalculoImposto",
                        {F("VBC"), F("VICMS"), F("VBCST"), F("VST"), F("VProd"), F("VFrete"), F("VSeg"), F("VDesc"),
                         F("vICMSDeson"), F("VII"), F("VIPI"), F("VPIS"), F("VCOFINS"), F("VOutro"), F("VNF"),
                         F("VTotTrib"), F("VTribPerc"), S("VTribFonte", 100), F("vTotPago"), F("vTroco"),
                         F("ValorApagar"), F("VFCP"), F("VFCPST"), F("VFCPSTRet"), F("VIPIDevol")}),
      cdsTransportador("Transportador", {S("ModFrete", 20), S("CNPJCPF", 18), S("XNome", 60), S("IE", 15),
                                         S("XEnder", 60), S("XMun", 60), S("UF", 2)}),
      cdsVeiculo("Veiculo", {S("PLACA", 8), S("UF", 2), S("RNTC", 20)}),
      cdsVolumes("Volumes", {F("QVol"), S("Esp", 60), S("Marca", 60), S("NVol", 60), F("PesoL"), F("PesoB")}),
      cdsEventos("Eventos", {}),
      cdsISSQN("ISSQN", {F("vSERV"), F("vBC"), F("vISS"), F("vDescIncond"), F("vISSRet")}),
      cdsFatura("Fatura", {I("iForma"), S("Pagamento", 20), S("nFat", 60), F("vOrig"), F("vDesc"), F("vLiq")}),
      cdsLocalRetirada("LocalRetirada", CamposLocal()),
      cdsLocalEntrega("LocalEntrega", CamposLocal()),
      cdsInformacoesAdicionais("InformacoesAdicionais", {S("OBS", 6900), I("LinhasOBS"), S("MensagemSEFAZ", 200)}),
      cdsPagamento("Pagamento", {S("tPag", 50), F("vPag"), F("vTroco"), S("CNPJ", 50), S("tBand", 50), S("cAut", 20)}),
      cdsParametros(
          "Parametros",
          {S("poscanhoto", 1), S("ResumoCanhoto", 200), S("Mensagem0", 60), S("Imagem", 256), S("Sistema", 300),
           S("Usuario", 60), S("Site", 60), S("Email", 60), S("Desconto", 60), S("TotalLiquido", 60),
           S("ChaveAcesso_Descricao", 90), S("Contingencia_ID", 36), S("Contingencia_Descricao", 60),
           S("Contingencia_Valor", 60), I("LinhasPorPagina"), S("LogoExpandido", 1), S("DESCR_CST", 30),
           S("ConsultaAutenticidade", 300), S("sDisplayFormat", 25), I("iFormato"), I("Casas_qCom"),
           I("Casas_vUnCom"), S("Mask_qCom", 30), S("Mask_vUnCom", 30), {"LogoCarregado", T::Blob, 0},
           {"QrCodeCarregado", T::Graphic, 0}, S("QrCodeLateral", 1), S("ImprimeEm1Linha", 1),
           S("ImprimeEmDuasLinhas", 1), S("DescricaoViaEstabelec", 30), I("QtdeItens"),
           S("ExpandirDadosAdicionaisAuto", 1), I("ImprimeDescAcrescItem"), S("nProt", 30),
           {"dhRecbto", T::DateTime, 0}, S("poscanhotolayout", 1), {"ExibeICMSDesoneradoComoDesconto", T::Boolean, 0}}),
      cdsDuplicatas("Duplicatas", {S("NDup", 60), S("DVenc", 10), F("VDup"), S("ChaveNFe", 50)}),
      cdsInutilizacao("Inutilizacao", {}),
      m_owner(OwnerObrigatorio(owner))
{
    frxPDFExport.Subject = "Exportando DANFE para PDF";
}

std::vector<const TDataSetDANFE*> TDEDiVAzFRClass::DataSets() const
{
    return {&cdsIdentificacao, &cdsEmitente,      &cdsDestinatario,  &cdsDadosProdutos,         &cdsCalculoImposto,
            &cdsTransportador, &cdsVeiculo,       &cdsVolumes,       &cdsEventos,               &cdsISSQN,
            &cdsFatura,        &cdsLocalRetirada, &cdsLocalEntrega,  &cdsInformacoesAdicionais, &cdsPagamento,
            &cdsParametros,    &cdsDuplicatas,    &cdsInutilizacao};
}

bool TDEDiVAzFRClass::EhDANFE() const { return dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner) != nullptr; }
bool TDEDiVAzFRClass::EhDANFCE() const { return dynamic_cast<const TDEDiVAzDANFCEClass*>(m_owner) != nullptr; }
bool TDEDiVAzFRClass::EhNFCe() const { return NFe && NFe->Ide.modelo == 65; }

void TDEDiVAzFRClass::CarregaDadosNFe()
{
    CarregaParametros();
    CarregaIdentificacao();
    CarregaEmitente();
    CarregaDestinatario();
    CarregaDadosProdutos();
    CarregaCalculoImposto();
    CarregaTransportador();
    CarregaVeiculo();
    CarregaVolumes();
    CarregaDuplicatas();
    CarregaISSQN();
    CarregaLocalRetirada();
    CarregaLocalEntrega();
    CarregaFatura();
    CarregaPagamento();
    CarregaInformacoesAdicionais();
}

void TDEDiVAzFRClass::CarregaParametros()
{
    TDataSetDANFE& p = cdsParametros;
    const auto* danfe = dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner);
    const auto* danfce = dynamic_cast<const TDEDiVAzDANFCEClass*>(m_owner);
    const TREVuDFeDANFeReport& o = *m_owner;
    p.Esvaziar();
    p.Append();
    std::string mensagem0;
    p.Set("poscanhoto", "");
    p.Set("poscanhotolayout", "");
    p.Set("ResumoCanhoto", "");
    p.Set("Contingencia_ID", "");
    p.Set("ConsultaAutenticidade", std::string("Consulta de autenticidade no portal nacional da NF-e\r") +
                                       kPortalNacionalNFe + "/portal ou no site da Sefaz autorizadora");
    p.Set("ExibeICMSDesoneradoComoDesconto", o.ExibeICMSDesoneradoComoDesconto);
    if (danfe) {
        p.Set("poscanhoto", IntToStr(static_cast<int>(danfe->PosCanhoto)));
        p.Set("poscanhotolayout", IntToStr(static_cast<int>(danfe->PosCanhotoLayout)));
    }
    if (danfce) p.Set("DescricaoViaEstabelec", danfce->ViaConsumidor ? "Via Consumidor" : "Via Estabelecimento");
    if (NFe && !NFe->infNFe.ID.empty()) {
        const TNFe& n = *NFe;
        const TProcNFe& proc = n.procNFe;
        if (danfe && danfe->ExibeResumoCanhoto)
            p.Set("ResumoCanhoto", !danfe->TextoResumoCanhoto.empty()
                                       ? danfe->TextoResumoCanhoto
                                       : "Emissão: " + Data(n.Ide.dEmi) + "  Dest/Reme: " + n.Dest.xNome +
                                             "  Valor Total: " + Valor(n.Total.ICMSTot.vNF));
        if (n.Ide.tpAmb == TREVuTipoAmbiente::taHomologacao) AdicionarMensagem(mensagem0, "SEM VALOR FISCAL");
        if (proc.cStat == 101 || proc.cStat == 135 || proc.cStat == 151 || proc.cStat == 155 || o.Cancelada)
            AdicionarMensagem(mensagem0, "NFE CANCELADA");
        if (Denegacao(proc.cStat)) AdicionarMensagem(mensagem0, "NFe DENEGADA pelo Fisco");
        if (o.Protocolo.empty() && proc.nProt.empty()) AdicionarMensagem(mensagem0, "Sem Autorização de Uso da SEFAZ");
        if (n.Ide.tpImp == TREVuTipoImpressao::tiSimplificado) AdicionarMensagem(mensagem0, "EMISSÃO NORMAL");
        // The authorisation is shown in the zone of the issue, so the two times of the document read
        // in one zone whatever the zone the authority answered in.
        const TDateTime dhRecbto = DhRecbtoNoFusoDaEmissao(n);
        const std::string protocolo = proc.nProt + " " + DataHora(dhRecbto);
        switch (n.Ide.tpEmis) {
        case TREVuTipoEmissao::teContingencia:
        case TREVuTipoEmissao::teFSDA: {
            const std::string chave = TDEDiVAz::GerarChaveContingencia(n);
            p.Set("ChaveAcesso_Descricao", "CHAVE DE ACESSO");
            p.Set("Contingencia_ID", chave);
            p.Set("Contingencia_Descricao", "DADOS DA NF-E");
            p.Set("Contingencia_Valor", FormatarChaveAcesso(chave));
            p.Set("ConsultaAutenticidade", "");
            break;
        }
        case TREVuTipoEmissao::teDPEC:
            if (!proc.nProt.empty()) {
                p.Set("Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO");
                p.Set("Contingencia_Valor", protocolo);
            } else {
                p.Set("Contingencia_Descricao", "NÚMERO DE REGISTRO DPEC");
                if (!o.Protocolo.empty()) p.Set("Contingencia_Valor", o.Protocolo);
            }
            break;
        case TREVuTipoEmissao::teOffLine:
            p.Set("Contingencia_Valor", protocolo);
            p.Set("nProt", proc.nProt);
            p.Set("dhRecbto", dhRecbto);
            break;
        default:
            p.Set("ChaveAcesso_Descricao", "CHAVE DE ACESSO");
            p.Set("Contingencia_ID", "");
            if (o.Cancelada || Cancelamento(proc.cStat))
                p.Set("Contingencia_Descricao", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
            else if (Denegacao(proc.cStat))
                p.Set("Contingencia_Descricao", "PROTOCOLO DE DENEGAÇÃO DE USO");
            else
                p.Set("Contingencia_Descricao", "PROTOCOLO DE AUTORIZAÇÃO DE USO");
            if (o.Protocolo.empty()) {
                if (proc.nProt.empty()) {
                    p.Set("Contingencia_Valor", "NFe sem Autorização de Uso da SEFAZ");
                } else {
                    p.Set("Contingencia_Valor", protocolo);
                    p.Set("nProt", proc.nProt);
                    p.Set("dhRecbto", dhRecbto);
                }
            } else {
                p.Set("Contingencia_Valor", o.Protocolo);
                const size_t hifen = o.Protocolo.find('-');
                if (hifen != std::string::npos) {
                    p.Set("nProt", Trim(o.Protocolo.substr(0, hifen)));
                    TDateTime dh;
                    try {
                        dh = StrToDateTime(Trim(o.Protocolo.substr(hifen + 1)));
                    } catch (const std::exception&) {
                        dh = TDateTime();
                    }
                    p.Set("dhRecbto", dh);
                } else {
                    p.Set("nProt", Trim(o.Protocolo));
                    p.Set("dhRecbto", TDateTime());
                }
            }
            break;
        }
        p.Set("QtdeItens", n.Det.Count());
    }
    if (!mensagem0.empty()) {
        mensagem0 += "\n\r";
        if (const auto* fr = dynamic_cast<const TDEDiVAzDANFEFR*>(m_owner)) mensagem0 += fr->MarcaDaguaMSG;
    }
    p.Set("Mensagem0", mensagem0);
    p.Set("LogoExpandido", o.ExpandeLogoMarca ? "1" : "0");
    p.Set("Sistema", o.Sistema.empty() ? std::string(kREVuDFeReportSistema) : o.Sistema);
    p.Set("Usuario", o.Usuario.empty() ? std::string() : " - " + o.Usuario);
    p.Set("Site", o.Site);
    p.Set("Email", o.Email);
    p.Set("Desconto", danfe && danfe->ImprimeDescPorPercentual ? "%" : "VALOR");
    p.Set("TotalLiquido", o.ImprimeTotalLiquido ? "LÍQUIDO" : "TOTAL");
    p.Set("LinhasPorPagina", 0);
    p.Set("ExpandirDadosAdicionaisAuto", danfe && danfe->ExpandirDadosAdicionaisAuto ? "S" : "N");
    p.Set("sDisplayFormat", ",0.%.*d");
    p.Set("iFormato", static_cast<int>(o.CasasDecimais.Formato));
    p.Set("Mask_qCom", o.CasasDecimais.MaskqCom);
    p.Set("Mask_vUnCom", o.CasasDecimais.MaskvUnCom);
    p.Set("Casas_qCom", o.CasasDecimais.GetqCom());
    p.Set("Casas_vUnCom", o.CasasDecimais.GetvUnCom());
    if (danfce) {
        p.Set("ImprimeEm1Linha", danfce->ImprimeEmUmaLinha() ? "S" : "N");
        p.Set("ImprimeEmDuasLinhas", danfce->ImprimeEmDuasLinhas() ? "S" : "N");
        p.Set("QrCodeLateral", danfce->ImprimeQRCodeLateral ? "S" : "N");
        p.Set("ImprimeDescAcrescItem", danfce->ImprimeDescAcrescItem ? 1 : 0);
    } else if (danfe) {
        p.Set("ImprimeDescAcrescItem", static_cast<int>(danfe->ImprimeDescAcrescItem));
    }
    if (!o.Logo.empty()) {
        p.Set("Imagem", o.Logo);
        p.Set("LogoCarregado", o.DadosLogo());
    }
}

void TDEDiVAzFRClass::CarregaIdentificacao()
{
    const TNFe& n = *NFe;
    TDataSetDANFE& d = cdsIdentificacao;
    const auto* danfe = dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner);
    d.Esvaziar();
    d.Append();
    const std::string id = OnlyNumber(n.infNFe.ID);
    d.Set("Id", id);
    d.Set("Versao", n.infNFe.Versao);
    d.Set("Chave", FormatarChaveAcesso(id));
    d.Set("cUF", IntToStr(n.Ide.cUF));
    d.Set("cNF", IntToStr(n.Ide.cNF));
    d.Set("NatOp", n.Ide.natOp);
    d.Set("IndPag", IndPagToStr(n.Ide.indPag));
    d.Set("Mod_", IntToStr(n.Ide.modelo));
    d.Set("Serie", IntToStr(n.Ide.serie));
    d.Set("NNF", danfe && danfe->FormatarNumeroDocumento ? FormatarNumeroDocumentoFiscal(IntToStr(n.Ide.nNF))
                                                         : IntToStr(n.Ide.nNF));
    d.Set("DEmi", Data(n.Ide.dEmi));
    d.Set("DSaiEnt", Data(n.Ide.dSaiEnt));
    d.Set("TpNF", TpNFToStr(n.Ide.tpNF));
    d.Set("CMunFG", IntToStr(n.Ide.cMunFG));
    d.Set("TpImp", TpImpToStr(n.Ide.tpImp));
    d.Set("TpEmis", TpEmisDFeToStr(n.Ide.tpEmis));
    d.Set("CDV", IntToStr(n.Ide.cDV));
    d.Set("TpAmb", TpAmbToStr(n.Ide.tpAmb));
    d.Set("FinNFe", FinalidadeNFeToStr(n.Ide.finNFe));
    d.Set("ProcEmi", ProcEmiDFeToStr(n.Ide.procEmi));
    d.Set("VerProc", n.Ide.verProc);
    const TDateTime saida = n.infNFe.Versao == 2.0 ? n.Ide.hSaiEnt : n.Ide.dSaiEnt;
    d.Set("HoraSaida", TimeOf(saida) == TDateTime() ? std::string() : TimeToStr(saida));
    if (n.Ide.modelo == 65) {
        d.Set("DEmi", DataHora(n.Ide.dEmi));
        std::string msg;
        if (n.Ide.tpEmis != TREVuTipoEmissao::teNormal && n.procNFe.nProt.empty())
            msg = std::string("EMITIDA EM CONTINGÊNCIA") + kCRLF + "Pendente de autorização";
        if (n.Ide.tpAmb == TREVuTipoAmbiente::taHomologacao)
            msg += std::string(kCRLF) + kCRLF + "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
        d.Set("MensagemFiscal", Trim(msg));
        std::string url = n.infNFeSupl.urlChave;
        if (url.empty() && m_owner->DEDiVAz())
            url = m_owner->DEDiVAz()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
        d.Set("URL", url);
    } else {
        d.Set("MensagemFiscal", "");
        d.Set("URL", "");
        d.Set("xPed", n.compra.xPed);
    }
}

void TDEDiVAzFRClass::CarregaEmitente()
{
    const TEmit& e = NFe->Emit;
    const TenderEmit& a = e.EnderEmit;
    TDataSetDANFE& d = cdsEmitente;
    d.Esvaziar();
    d.Append();
    d.Set("CNPJ", FormatarCNPJouCPF(e.CNPJCPF));
    d.Set("XNome", m_owner->ManterNomeImpresso(e.xNome, e.xFant));
    d.Set("XFant", e.xFant);
    CarregarEndereco(d, a);
    d.Set("CPais", IntToStr(a.cPais));
    const std::string mun = d.Get("XMun").AsString();
    const std::string cep = d.Get("CEP").AsString();
    const std::string fone = d.Get("Fone").AsString();
    d.Set("IE", e.IE);
    d.Set("IM", e.IM);
    d.Set("IEST", e.IEST);
    d.Set("CRT", CRTToStr(e.CRT));
    const bool simples = e.CRT == TdfeCRT::crtSimplesNacional || e.CRT == TdfeCRT::crtMEI;
    d.Set("DESCR_CST", simples ? "CSOSN / CST" : "CST");
    std::string end = Trim(a.xLgr) + ", " + Trim(a.nro);
    if (!Trim(a.xCpl).empty()) end += ", " + Trim(a.xCpl);
    end += " - " + Trim(a.xBairro) + " - " + Trim(mun) + " - " + Trim(a.UF) + " - CEP: " + Trim(cep) + "\r Fone: " +
           Trim(fone);
    if (!Trim(m_owner->Site).empty()) end += "\r" + Trim(m_owner->Site);
    if (!Trim(m_owner->Email).empty()) end += "\r" + Trim(m_owner->Email);
    d.Set("DADOS_ENDERECO", end);
}

void TDEDiVAzFRClass::CarregaDestinatario()
{
    const TDest& e = NFe->Dest;
    const TEnderDest& a = e.EnderDest;
    TDataSetDANFE& d = cdsDestinatario;
    d.Esvaziar();
    d.Append();
    const std::string doc = !e.idEstrangeiro.empty() ? e.idEstrangeiro : FormatarCNPJouCPF(e.CNPJCPF);
    d.Set("CNPJCPF", doc);
    d.Set("IE", e.IE);
    d.Set("XNome", e.xNome);
    CarregarEndereco(d, a);
    d.Set("CPais", IntToStr(a.cPais));
    const std::string mun = d.Get("XMun").AsString();
    std::string consumidor;
    if (cdsIdentificacao.RecordCount() > 0 && cdsIdentificacao.Get("Mod_").AsString() == "65") {
        if (!e.idEstrangeiro.empty()) consumidor = "ESTRANGEIRO: " + Trim(doc) + " " + Trim(e.xNome);
        else if (e.CNPJCPF.empty()) consumidor = "CONSUMIDOR NÃO IDENTIFICADO";
        else
            consumidor = std::string(e.CNPJCPF.size() == 11 ? "CONSUMIDOR CPF: " : "CONSUMIDOR CNPJ: ") + Trim(doc) +
                         " " + Trim(e.xNome);
        if (!Trim(a.xLgr).empty()) consumidor += "\r" + Trim(a.xLgr) + ", " + Trim(a.nro);
        if (!Trim(a.xCpl).empty()) consumidor += "\r" + Trim(a.xCpl);
        if (!Trim(mun).empty()) consumidor += "\r" + Trim(a.xBairro) + " - " + Trim(mun) + "/" + Trim(a.UF);
    }
    d.Set("Consumidor", consumidor);
}

void TDEDiVAzFRClass::CarregaDadosProdutos()
{
    if (cdsParametros.RecordCount() == 0) CarregaParametros();
    TDataSetDANFE& d = cdsDadosProdutos;
    d.Esvaziar();
    const auto* danfe = dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner);
    const auto* danfce = dynamic_cast<const TDEDiVAzDANFCEClass*>(m_owner);
    if (danfce && !danfce->ImprimeItens) return;
    const TNFe& n = *NFe;
    const TREVuDFeDANFeReport& o = *m_owner;
    const std::string quebra = o.CaractereQuebraDeLinha();
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TDetCollectionItem& item = n.Det[i];
        const TProd& p = item.Prod;
        const TICMS& icms = item.Imposto.ICMS;
        d.Append();
        d.Set("ChaveNFe", n.infNFe.ID);
        d.Set("CProd", o.ManterCodigo(p.cEAN, p.cProd));
        d.Set("cEAN", p.cEAN);
        d.Set("XProd", TrocarQuebraDeLinha(p.xProd, quebra, "\r"));
        d.Set("VProd", o.ManterVprod(p.vProd.ToDouble(), p.vDesc.ToDouble()));
        d.Set("VTotTrib", o.ManterdvTotTrib(item.Imposto.vTotTrib.ToDouble()));
        d.Set("infAdProd", o.ManterinfAdProd(n, i));
        d.Set("DescricaoProduto", o.ManterXProd(n, i));
        d.Set("NCM", p.NCM);
        d.Set("EXTIPI", p.EXTIPI);
        d.Set("CFOP", p.CFOP);
        d.Set("UCom", p.uCom);
        d.Set("cEANTrib", p.cEANTrib);
        d.Set("UTrib", p.uTrib);
        d.Set("genero", "");
        d.Set("QCom", p.qCom.ToDouble());
        d.Set("VUnCom", p.vUnCom);
        d.Set("QTrib", p.qTrib.ToDouble());
        d.Set("vUnTrib", p.vUnTrib);
        d.Set("vFrete", Valor(p.vFrete));
        d.Set("vSeg", Valor(p.vSeg));
        d.Set("vOutro", Valor(p.vOutro));
        std::string unidade = p.uCom, quantidade = o.FormatarQuantidade(p.qCom.ToDouble(), true),
                    unitario = o.FormatarValorUnitario(p.vUnCom);
        if (danfe && danfe->ImprimeValor == TImprimirUnidQtdeValor::iuTributavel) {
            unidade = p.uTrib;
            quantidade = o.FormatarQuantidade(p.qTrib.ToDouble(), true);
            unitario = o.FormatarValorUnitario(p.vUnTrib);
        } else if (danfe && danfe->ImprimeValor == TImprimirUnidQtdeValor::iuComercialETributavel && p.uCom != p.uTrib) {
            unidade = o.ManterUnidades(p.uCom, p.uTrib);
            quantidade = o.ManterQuantidades(p.qCom.ToDouble(), p.qTrib.ToDouble());
            unitario = o.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
        }
        d.Set("Unidade", unidade);
        d.Set("Quantidade", quantidade);
        d.Set("ValorUnitario", unitario);
        d.Set("vDesc", danfe ? Valor(danfe->ManterVDesc(p.vDesc, p.vUnCom, p.qCom.ToDouble())) : Valor(p.vDesc));
        d.Set("ORIGEM", OrigToStr(icms.orig));
        d.Set("CST", o.ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST));
        d.Set("vBC", Valor(icms.vBC));
        d.Set("pICMS", Valor(icms.pICMS));
        d.Set("vICMS", Valor(icms.vICMS));
        d.Set("vBcST", Valor(icms.vBCST));
        d.Set("pMVAST", Valor(icms.pMVAST));
        d.Set("pICMSST", Valor(icms.pICMSST));
        d.Set("vICMSST", Valor(icms.vICMSST));
        d.Set("vIPI", Valor(item.Imposto.IPI.vIPI));
        d.Set("pIPI", Valor(item.Imposto.IPI.pIPI));
        d.Set("vIPIDevol", Valor(item.vIPIDevol));
        d.Set("vISSQN", Valor(item.Imposto.ISSQN.vISSQN));
        d.Set("vBcISSQN", Valor(item.Imposto.ISSQN.vBC));
        d.Set("ValorDescontos", Valor(o.CalcularValorDescontoItem(n, i)));
        d.Set("ValorLiquido", Valor(o.CalcularValorLiquidoItem(n, i)));
        d.Set("ValorAcrescimos", Valor(p.vOutro + p.vFrete + p.vSeg));
        d.Set("xPed", p.xPed);
        d.Set("nItemPed", p.nItemPed);
    }
}

void TDEDiVAzFRClass::CarregaCalculoImposto()
{
    const TICMSTot& t = NFe->Total.ICMSTot;
    TDataSetDANFE& d = cdsCalculoImposto;
    const auto* danfe = dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner);
    const auto* danfce = dynamic_cast<const TDEDiVAzDANFCEClass*>(m_owner);
    d.Esvaziar();
    d.Append();
    const std::pair<const char*, Currency> campos[] = {
        {"VBC", t.vBC},     {"VICMS", t.vICMS},   {"VBCST", t.vBCST},     {"VST", t.vST},
        {"VProd", t.vProd}, {"VFrete", t.vFrete}, {"VSeg", t.vSeg},       {"VDesc", t.vDesc},
        {"vICMSDeson", t.vICMSDeson}, {"VII", t.vII}, {"VIPI", t.vIPI},   {"VPIS", t.vPIS},
        {"VCOFINS", t.vCOFINS}, {"VOutro", t.vOutro}, {"VNF", t.vNF},     {"VFCP", t.vFCP},
        {"VFCPST", t.vFCPST}, {"VFCPSTRet", t.vFCPSTRet}, {"VIPIDevol", t.vIPIDevol}, {"ValorApagar", t.vNF}};
    for (const auto& [nome, valor] : campos) d.Set(nome, valor.ToDouble());
    if (m_owner->ImprimeTributos == TdfeTributos::trbNormal || EhNFCe()) d.Set("VTotTrib", t.vTotTrib.ToDouble());
    if (danfe) d.Set("VTribPerc", danfe->ManterVTribPerc(t.vTotTrib.ToDouble(), t.vProd.ToDouble(), t.vNF.ToDouble()));
    if (!m_owner->FonteTributos.empty()) d.Set("VTribFonte", "(Fonte: " + m_owner->FonteTributos + ")");
    Currency troco = NFe->pag.vTroco;
    if (troco.IsZero() && danfce) troco = danfce->vTroco;
    d.Set("vTroco", troco.ToDouble());
    d.Set("vTotPago", (troco + t.vNF).ToDouble());
}

void TDEDiVAzFRClass::CarregaTransportador()
{
    const TTransporta& t = NFe->Transp.Transporta;
    TDataSetDANFE& d = cdsTransportador;
    d.Esvaziar();
    d.Append();
    bool ok = true;
    d.Set("ModFrete", ModalidadeFreteToDescricao(NFe->Transp.modFrete, DblToVersaoDF(ok, NFe->infNFe.Versao)));
    d.Set("CNPJCPF", FormatarCNPJouCPF(t.CNPJCPF));
    d.Set("XNome", t.xNome);
    d.Set("IE", t.IE);
    d.Set("XEnder", t.xEnder);
    d.Set("UF", t.UF);
    d.Set("XMun", FormatarNomeMunicipio(t.xMun));
}

void TDEDiVAzFRClass::CarregaVeiculo()
{
    const TveicTransp& v = NFe->Transp.veicTransp;
    cdsVeiculo.Esvaziar();
    cdsVeiculo.Append();
    cdsVeiculo.Set("PLACA", v.placa);
    cdsVeiculo.Set("UF", v.UF);
    cdsVeiculo.Set("RNTC", v.RNTC);
}

void TDEDiVAzFRClass::CarregaVolumes()
{
    cdsVolumes.Esvaziar();
    for (int i = 0; i < NFe->Transp.Vol.Count(); ++i) {
        const TVolCollectionItem& v = NFe->Transp.Vol[i];
        cdsVolumes.Append();
        cdsVolumes.Set("QVol", static_cast<double>(v.qVol));
        cdsVolumes.Set("Esp", v.esp);
        cdsVolumes.Set("Marca", v.marca);
        cdsVolumes.Set("NVol", v.nVol);
        cdsVolumes.Set("PesoL", v.pesoL.ToDouble());
        cdsVolumes.Set("PesoB", v.pesoB.ToDouble());
    }
}

void TDEDiVAzFRClass::CarregaDuplicatas()
{
    cdsDuplicatas.Esvaziar();
    const auto* danfe = dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner);
    if (!danfe || !danfe->ExibeCampoDuplicata) return;
    for (int i = 0; i < NFe->Cobr.Dup.Count(); ++i) {
        const TDupCollectionItem& dup = NFe->Cobr.Dup[i];
        cdsDuplicatas.Append();
        cdsDuplicatas.Set("ChaveNFe", NFe->infNFe.ID);
        cdsDuplicatas.Set("NDup", dup.nDup);
        cdsDuplicatas.Set("DVenc", Data(dup.dVenc));
        cdsDuplicatas.Set("VDup", dup.vDup.ToDouble());
    }
}

void TDEDiVAzFRClass::CarregaISSQN()
{
    const TISSQNtot& t = NFe->Total.ISSQNtot;
    cdsISSQN.Esvaziar();
    cdsISSQN.Append();
    cdsISSQN.Set("vSERV", t.vServ.ToDouble());
    cdsISSQN.Set("vBC", t.vBC.ToDouble());
    cdsISSQN.Set("vISS", t.vISS.ToDouble());
    cdsISSQN.Set("vDescIncond", t.vDescIncond.ToDouble());
    cdsISSQN.Set("vISSRet", t.vISSRet.ToDouble());
}

void TDEDiVAzFRClass::CarregaLocalRetirada() { CarregarLocal(cdsLocalRetirada, NFe->Retirada); }
void TDEDiVAzFRClass::CarregaLocalEntrega() { CarregarLocal(cdsLocalEntrega, NFe->Entrega); }

void TDEDiVAzFRClass::CarregaFatura()
{
    TDataSetDANFE& d = cdsFatura;
    d.Esvaziar();
    const auto* danfe = dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner);
    if (!danfe || !danfe->ExibeCampoFatura) return;
    const TNFe& n = *NFe;
    const bool v4 = n.infNFe.Versao >= 4;
    d.Append();
    d.Set("iForma", static_cast<int>(n.Ide.indPag));
    if (v4) d.Set("Pagamento", "DADOS DA FATURA");
    else if (n.Ide.indPag == TdfeIndicadorPagamento::ipVista) d.Set("Pagamento", "PAGAMENTO À VISTA");
    else if (n.Ide.indPag == TdfeIndicadorPagamento::ipPrazo) d.Set("Pagamento", "PAGAMENTO A PRAZO");
    else if (n.Ide.indPag == TdfeIndicadorPagamento::ipOutras) d.Set("Pagamento", "OUTROS");
    const TFat& f = n.Cobr.Fat;
    if (!f.nFat.empty()) {
        d.Set("nFat", f.nFat);
        d.Set("vOrig", f.vOrig.ToDouble());
        d.Set("vDesc", f.vDesc.ToDouble());
        d.Set("vLiq", f.vLiq.ToDouble());
    } else if (v4 || n.Ide.indPag == TdfeIndicadorPagamento::ipOutras) {
        d.CancelarUltima();
    }
}

void TDEDiVAzFRClass::CarregaPagamento()
{
    TDataSetDANFE& d = cdsPagamento;
    d.Esvaziar();
    const auto* fr = dynamic_cast<const TDEDiVAzDANFEFR*>(m_owner);
    if (fr && fr->ExibeCampoDePagamento != TdfeInformacoesDePagamento::eipQuadro) return;
    const auto* danfce = dynamic_cast<const TDEDiVAzDANFCEClass*>(m_owner);
    for (int i = 0; i < NFe->pag.Count(); ++i) {
        const TpagCollectionItem& p = NFe->pag[i];
        d.Append();
        d.Set("tPag", danfce ? danfce->ManterDescricaoPagamentos(p) : FormaPagamentoToDescricao(p.tPag, p.xPag));
        d.Set("vPag", p.vPag.ToDouble());
        d.Set("CNPJ", FormatarCNPJ(p.CNPJ));
        d.Set("tBand", BandeiraCartaoToDescricao(p.tBand));
        d.Set("cAut", p.cAut);
    }
    Currency troco = NFe->pag.vTroco;
    if (troco.IsZero() && danfce) troco = danfce->vTroco;
    if (troco.Sign() > 0) {
        d.Append();
        d.Set("tPag", "Troco R$");
        d.Set("vPag", troco.ToDouble());
    }
}

void TDEDiVAzFRClass::CarregaInformacoesAdicionais()
{
    const TNFe& n = *NFe;
    const TREVuDFeDANFeReport& o = *m_owner;
    std::string texto;
    if (const auto* danfe = dynamic_cast<const TDEDiVAzDANFEClass*>(m_owner)) {
        const TREVuTipoEmissao t = n.Ide.tpEmis;
        if (t == TREVuTipoEmissao::teSVCAN || t == TREVuTipoEmissao::teSVCRS)
            texto = std::string("<b>CONTINGÊNCIA ") + (t == TREVuTipoEmissao::teSVCAN ? "SVC-AN" : "SVC-RS") +
                    " Entrada em contingência em: " + DateTimeToStr(n.Ide.dhCont) +
                    " com justificativa: " + n.Ide.xJust + ".</b>" + kCRLF;
        texto += danfe->ManterDocreferenciados(n) + danfe->ManterPagamentos(n) + danfe->ManterSuframa(n) +
                 o.ManterInfAdFisco(n) + o.ManterObsFisco(n) + o.ManterProcreferenciado(n) + o.ManterInfContr(n) +
                 o.ManterInfCompl(n) + danfe->ManterContingencia(n);
    } else {
        texto = o.ManterInfAdFisco(n) + o.ManterObsFisco(n) + o.ManterProcreferenciado(n) + o.ManterInfContr(n) +
                o.ManterInfCompl(n);
    }
    int linhas = 0;
    if (!Trim(texto).empty()) {
        texto = NormalizarLinhas(TrocarQuebraDeLinha(texto, o.CaractereQuebraDeLinha(), kCRLF));
        linhas = 1;
    }
    std::string sefaz = n.procNFe.xMsg;
    if (dynamic_cast<const TDEDiVAzDANFCEFR*>(m_owner) && n.Ide.tpEmis == TREVuTipoEmissao::teOffLine &&
        n.procNFe.nProt.empty())
        sefaz += std::string(kCRLF) + "<b>EMITIDA EM CONTINGÊNCIA</b>" + kCRLF + "Pendente de Autorização";
    TDataSetDANFE& d = cdsInformacoesAdicionais;
    d.Esvaziar();
    d.Append();
    d.Set("OBS", texto);
    d.Set("LinhasOBS", linhas);
    d.Set("MensagemSEFAZ", sefaz);
}
