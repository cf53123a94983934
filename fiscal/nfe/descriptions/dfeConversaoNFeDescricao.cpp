#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

template <class E, std::size_t N>
std::string Texto(E v, const std::pair<E, const char*> (&linhas)[N])
{
    std::string r;
    for (const auto& [valor, texto] : linhas)
        if (valor == v) r = texto;  // the last row of a value wins
    return r;
}

template <std::size_t N>
std::string TextoNumero(int n, const std::pair<int, const char*> (&linhas)[N], std::string_view senao)
{
    for (const auto& [valor, texto] : linhas)
        if (valor == n) return texto;
    return std::string(senao);
}

}  // namespace

REVU_DFE_LENIENTE(TLayOut, LayOutToServico, ServicoToLayOut,
    {LayNfeRecepcao, "NfeRecepcao"}, {LayNfeRetRecepcao, "NfeRetRecepcao"}, {LayNfeCancelamento, "NfeCancelamento"},
    {LayNfeInutilizacao, "NfeInutilizacao"}, {LayNfeConsulta, "NfeConsultaProtocolo"},
    {LayNfeStatusServico, "NfeStatusServico"}, {LayNfeCadastro, "NfeConsultaCadastro"}, {LayNFeCCe, "RecepcaoEvento"},
    {LayNFeEvento, "RecepcaoEvento"}, {LayNFeEventoAN, "RecepcaoEvento"}, {LayNFeConsNFeDest, "NfeConsultaDest"},
    {LayNFeDownloadNFe, "NfeDownloadNF"}, {LayNfeAutorizacao, "NfeAutorizacao"},
    {LayNfeRetAutorizacao, "NfeRetAutorizacao"}, {LayAdministrarCSCNFCe, "AdministrarCSCNFCe"},
    {LayDistDFeInt, "NFeDistribuicaoDFe"}, {LayNFCeEPEC, "EventoEPEC"})

TSchemaNFe LayOutToSchema(TLayOut v)
{
    using enum TLayOut;
    using S = TSchemaNFe;
    switch (v) {
    case LayNfeRecepcao: case LayNfeAutorizacao: return S::schNfe;
    case LayNfeRetRecepcao: return S::schconsReciNFe;
    case LayNfeCancelamento: return S::schcancNFe;
    case LayNfeInutilizacao: return S::schInutNFe;
    case LayNfeConsulta: return S::schconsSitNFe;
    case LayNfeStatusServico: return S::schconsStatServ;
    case LayNfeCadastro: return S::schconsCad;
    case LayNFeCCe: case LayNFeEvento: case LayNFeEventoAN: return S::schenvEvento;
    case LayNFeConsNFeDest: return S::schconsNFeDest;
    case LayNFeDownloadNFe: return S::schdownloadNFe;
    case LayNfeRetAutorizacao: return S::schretEnviNFe;
    case LayAdministrarCSCNFCe: return S::schadmCscNFCe;
    case LayDistDFeInt: return S::schdistDFeInt;
    case LayNFCeEPEC: return S::scheventoEPEC;
    default: return S::schErro;
    }
}

std::string SchemaNFeToStr(TSchemaNFe v)
{
#define NFE_SCHEMA_NOME(n) #n,
    static constexpr std::array kNomes = {NFE_SCHEMAS(NFE_SCHEMA_NOME)};
#undef NFE_SCHEMA_NOME
    const auto i = static_cast<std::size_t>(v);
    return i < kNomes.size() ? std::string(kNomes[i]).substr(3) : "";
}

REVU_DFE_LENIENTE(TSchemaNFe, SchemaEventoToStr, StrToSchemaEventoNFe,
    {schCancGenerico, "e110001"}, {schEnvCCe, "e110110"}, {schcancNFe, "e110111"}, {schCancSubst, "e110112"},
    {schEnvEPEC, "e110140"}, {schPedProrrog1, "e111500"}, {schPedProrrog2, "e111501"},
    {schCanPedProrrog1, "e111502"}, {schCanPedProrrog2, "e111503"}, {schManifDestConfirmacao, "e210200"},
    {schManifDestCiencia, "e210210"}, {schManifDestDesconhecimento, "e210220"},
    {schManifDestOperNaoRealizada, "e210240"}, {schCompEntrega, "e110130"}, {schCancCompEntrega, "e110131"},
    {schAtorInteressadoNFe, "e110150"}, {schInsucessoEntregaNFe, "e110192"}, {schCancInsucessoEntregaNFe, "e110193"},
    {schConcFinanceira, "e110750"}, {schCancConcFinanceira, "e110751"}, {schPagIntegLibCredPresAdq, "e112110"},
    {schImporALCZFM, "e112120"}, {schPerecPerdaRouboFurtoTranspContratFornec, "e112130"},
    {schFornecNaoRealizPagAntec, "e112140"}, {schSolicApropCredPres, "e211110"},
    {schDestItemConsPessoal, "e211120"}, {schPerecPerdaRouboFurtoTranspContratAqu, "e211124"},
    {schAceiteDebitoApuracaoNotaCredito, "e211128"}, {schImobilizacaoItem, "e211130"},
    {schSolicApropCredCombustivel, "e211140"}, {schSolicApropCredBensServicos, "e211150"},
    {schManifPedTransfCredIBSSucessao, "e212110"}, {schManifPedTransfCredCBSSucessao, "e212120"},
    {schAtualizacaoDataPrevisaoEntrega, "e112150"})

std::string ModeloDFToPrefixo(TdfeModeloDF v) { return v == TdfeModeloDF::moNFCe ? "NFCe" : "NFe"; }

REVU_DFE_LENIENTE(TdfeVersaoDF, VersaoDFToStr, StrToVersaoDF,
    {ve200, "2.00"}, {ve300, "3.00"}, {ve310, "3.10"}, {ve400, "4.00"})

double VersaoDFToDbl(TdfeVersaoDF v)
{
    switch (v) {
    case TdfeVersaoDF::ve200: return 2;
    case TdfeVersaoDF::ve300: return 3;
    case TdfeVersaoDF::ve310: return 3.1;
    case TdfeVersaoDF::ve400: return 4;
    }
    return 0;
}

TdfeVersaoDF DblToVersaoDF(bool& ok, double d)
{
    ok = true;
    if (d == 2 || d < 3) return TdfeVersaoDF::ve200;
    if (d >= 3 && d < 3.1) return TdfeVersaoDF::ve300;
    if (d >= 3.1 && d < 4) return TdfeVersaoDF::ve310;
    if (d >= 4) return TdfeVersaoDF::ve400;
    ok = false;  // only NaN passes none of the tests
    return TdfeVersaoDF::ve310;
}

REVU_DFE_LENIENTE(TdfeVersaoQrCode, VersaoQrCodeToStr, StrToVersaoQrCode,
    {veqr000, "0"}, {veqr100, "1"}, {veqr200, "2"}, {veqr300, "3"})

double VersaoQrCodeToDbl(TdfeVersaoQrCode v)
{
    switch (v) {
    case TdfeVersaoQrCode::veqr100: return 1;
    case TdfeVersaoQrCode::veqr200: return 2;
    case TdfeVersaoQrCode::veqr300: return 3;
    default: return 0;
    }
}

REVU_DFE_LENIENTE(TREVuTipoEvento, TpEventoNFeToStrTabela, StrToTpEventoNFeTabela,
    {teNaoMapeado, "-99999"}, {teCCe, "110110"}, {teCancelamento, "110111"}, {teCancSubst, "110112"},
    {teEPECNFe, "110140"}, {tePedProrrog1, "111500"}, {tePedProrrog2, "111501"}, {teCanPedProrrog1, "111502"},
    {teCanPedProrrog2, "111503"}, {teManifDestConfirmacao, "210200"}, {teManifDestCiencia, "210210"},
    {teManifDestDesconhecimento, "210220"}, {teManifDestOperNaoRealizada, "210240"}, {teRegistroCTe, "610600"},
    {teMDFeAutorizadoComCTe, "610614"}, {teAverbacaoExportacao, "790700"}, {teVistoriaSuframa, "990900"},
    {teConfInternalizacao, "990910"}, {teComprEntrega, "110180"}, {teRegPasAutMDFeComCte, "610554"},
    {teRegPasNfeProMDFe, "610510"}, {teCancelamentoMDFeAutComCTe, "610615"}, {teMDFeAutorizado, "610610"},
    {teComprEntregaNFe, "110130"}, {teCancComprEntregaNFe, "110131"}, {teAtorInteressadoNFe, "110150"},
    {teComprEntregaCTe, "610130"}, {teCancComprEntregaCTe, "610131"}, {teCTeCancelado, "610601"},
    {teInsucessoEntregaNFe, "110192"}, {teCancInsucessoEntregaNFe, "110193"}, {teRegPasNfeProMDFeCte, "610514"},
    {teRegistroPassagemNFe, "610500"}, {teConcFinanceira, "110750"}, {teCancConcFinanceira, "110751"},
    {teRegistroPassagemMDFe, "510630"}, {teCancGenerico, "110001"}, {tePagIntegLibCredPresAdq, "112110"},
    {teImporALCZFM, "112120"}, {tePerecPerdaRouboFurtoTranspContratFornec, "112130"},
    {teFornecNaoRealizPagAntec, "112140"}, {teSolicApropCredPres, "211110"}, {teDestItemConsPessoal, "211120"},
    {tePerecPerdaRouboFurtoTranspContratAqu, "211124"}, {teAceiteDebitoApuracaoNotaCredito, "211128"},
    {teImobilizacaoItem, "211130"}, {teSolicApropCredCombustivel, "211140"},
    {teSolicApropCredBensServicos, "211150"}, {teManifPedTransfCredIBSSucessao, "212110"},
    {teManifPedTransfCredCBSSucessao, "212120"}, {teAtualizacaoDataPrevisaoEntrega, "112150"})

TREVuTipoEvento StrToTpEventoNFe(bool& ok, std::string_view s)
{
    const auto v = StrToTpEventoNFeTabela(ok, s);
    if (!ok) return TREVuTipoEvento::teNaoMapeado;
    return v;
}

void RegistrarStrToTpEventoNFe() { RegisterStrToTpEventoDFe(&StrToTpEventoNFe, "NFe"); }

namespace {
// The NF-e reader is registered when the program's static objects are built, before main runs.
const bool kRegistrado = (RegistrarStrToTpEventoNFe(), true);
}  // namespace

std::string FormaPagamentoToDescricao(TdfeFormaPagamento v, std::string_view xPag)
{
    using enum TdfeFormaPagamento;
    if (v == fpOutro && !xPag.empty()) return std::string(xPag);
    static const std::pair<TdfeFormaPagamento, const char*> linhas[] = {
        {fpDinheiro, "Dinheiro"}, {fpCheque, "Cheque"}, {fpCartaoCredito, "Cartão de Crédito"},
        {fpCartaoDebito, "Cartão de Débito"}, {fpCreditoLoja, "Cartão da Loja (Private Label)"},
        {fpValeAlimentacao, "Vale Alimentação"}, {fpValeRefeicao, "Vale Refeição"}, {fpValePresente, "Vale Presente"},
        {fpValeCombustivel, "Vale Combustível"}, {fpDuplicataMercantil, "Duplicata Mercantil"},
        {fpBoletoBancario, "Boleto Bancário"}, {fpDepositoBancario, "Deposito Bancário"},
        {fpPagamentoInstantaneo, "PIX - Dinâmico"}, {fpTransfBancario, "Transferência Bancária"},
        {fpProgramaFidelidade, "Programa Fidelidade"}, {fpSemPagamento, "Sem Pagamento"},
        {fpRegimeEspecial, "Regime Especial NFF"}, {fpOutro, "Outro"}, {fpPagamentoInstantaneoEstatico, "PIX - Estático"},
        {fpCreditoEmLojaPorDevolucao, "Crédito em Loja"}, {fpFalhaHardware, "Falha de hardware do sistema emissor"},
        {fpPagamentoPosterior, "Pagamento Posterior"}, {fpPagInstantaneoPIXAutomatico, "PIX - Automatico"},
        {fpTEFBookTransfer, "TEF - Book Transfer"}};
    return Texto(v, linhas);
}

std::string BandeiraCartaoToDescricao(TdfeBandeiraCartao v)
{
    static constexpr std::array<const char*, 28> kTextos = {
        "Visa", "MasterCard", "AmericanExpress", "Sorocred", "Diners Club", "Elo", "Hipercard", "Aura", "Cabal",
        "Alelo", "BanesCard", "CalCard", "Credz", "Discover", "GoodCard", "GreenCard", "Hiper", "JcB", "Mais",
        "MaxVan", "Policard", "RedeCompras", "Sodexo", "ValeCard", "Verocheque", "VR", "Ticket", "Outros"};
    const auto i = static_cast<std::size_t>(v);
    return i < kTextos.size() ? kTextos[i] : "";
}

std::string IndicadorProcessoToDescricao(TdfeIndicadorProcesso v)
{
    using enum TdfeIndicadorProcesso;
    static const std::pair<TdfeIndicadorProcesso, const char*> linhas[] = {
        {ipSEFAZ, "SEFAZ"}, {ipJusticaFederal, "JUSTIÇA FEDERAL"}, {ipJusticaEstadual, "JUSTIÇA ESTADUAL"},
        {ipSecexRFB, "SECEX / RFB"}, {ipCONFAZ, "CONFAZ"}, {ipOutros, "OUTROS"}};
    return Texto(v, linhas);
}

std::string ModalidadeFreteToDescricao(TdfeModalidadeFrete v, TdfeVersaoDF versao)
{
    using enum TdfeModalidadeFrete;
    const bool v4 = versao == TdfeVersaoDF::ve400;
    switch (v) {
    case mfContaEmitente: return v4 ? "0 - REMETENTE" : "0 - EMITENTE";
    case mfContaDestinatario: return v4 ? "1 - DESTINATARIO" : "1 - DEST/REM";
    case mfContaTerceiros: return "2 - TERCEIROS";
    case mfProprioRemetente: return "3 - PROP/REMT";
    case mfProprioDestinatario: return "4 - PROP/DEST";
    case mfSemFrete: return "9 - SEM FRETE";
    }
    return "";
}

std::string TipoOperacaoToDescricao(TdfeTipoOperacao v)
{
    using enum TdfeTipoOperacao;
    static const std::pair<TdfeTipoOperacao, const char*> linhas[] = {
        {toVendaConcessionaria, "1-VENDA CONCESSIONÁRIA"}, {toFaturamentoDireto, "2-FAT. DIRETO CONS. FINAL"},
        {toVendaDireta, "3-VENDA DIRETA"}, {toOutros, "0-OUTROS"}};
    return Texto(v, linhas);
}

std::string CondicaoVeiculoToDescricao(TdfeCondicaoVeiculo v)
{
    using enum TdfeCondicaoVeiculo;
    static const std::pair<TdfeCondicaoVeiculo, const char*> linhas[] = {
        {cvAcabado, "1-ACABADO"}, {cvInacabado, "2-INACABADO"}, {cvSemiAcabado, "3-SEMI-ACABADO"}};
    return Texto(v, linhas);
}

std::string TipoArmaToDescricao(TdfeTipoArma v)
{
    using enum TdfeTipoArma;
    static const std::pair<TdfeTipoArma, const char*> linhas[] = {
        {taUsoPermitido, "0-USO PERMITIDO"}, {taUsoRestrito, "1-USO RESTRITO"}};
    return Texto(v, linhas);
}

std::string VINToDescricao(std::string_view vin)
{
    if (vin == "R") return "R-REMARCADO";
    if (vin == "N") return "N-NORMAL";
    return "NÃO DEFINIDA";
}

std::string TipoRestricaoToDescricao(int n)
{
    static const std::pair<int, const char*> linhas[] = {
        {0, "0-NÃO HÁ"}, {1, "1-ALIENAÇÃO FIDUCIÁRIA"}, {2, "2-RESERVA DE DOMICÍLIO"}, {3, "3-RESERVA DE DOMÍNIO"},
        {4, "4-PENHOR DE VEÍCULOS"}, {9, "9-OUTRAS"}};
    return TextoNumero(n, linhas, std::to_string(n) + "NÃO DEFINIDO");
}

std::string EspecieVeiculoToDescricao(int n)
{
    static const std::pair<int, const char*> linhas[] = {
        {1, "01-PASSAGEIRO"}, {2, "02-CARGA"}, {3, "03-MISTO"}, {4, "04-CORRIDA"}, {5, "05-TRAÇÃO"},
        {6, "06-ESPECIAL"}, {7, "07-COLEÇÃO"}};
    return TextoNumero(n, linhas, std::to_string(n) + "NÃO DEFINIDA");
}

std::string TipoVeiculoToDescricao(int n)
{
    static const std::pair<int, const char*> linhas[] = {
        {1, "01-BICICLETA"}, {2, "02-CICLOMOTOR"}, {3, "03-MOTONETA"}, {4, "04-MOTOCICLETA"}, {5, "05-TRICICLO"},
        {6, "06-AUTOMÓVEL"}, {7, "07-MICROONIBUS"}, {8, "08-ONIBUS"}, {9, "09-BONDE"}, {10, "10-REBOQUE"},
        {11, "11-SEMI-REBOQUE"}, {12, "12-CHARRETE"}, {13, "13-CAMIONETA"}, {14, "14-CAMINHÃO"},
        {15, "15-CARROÇA"}, {16, "16-CARRO DE MÃO"}, {17, "17-CAMINHÃO TRATOR"}, {18, "18-TRATOR DE RODAS"},
        {19, "19-TRATOR DE ESTEIRAS"}, {20, "20-TRATOR MISTO"}, {21, "21-QUADRICICLO"},
        {22, "22-CHASSI/PLATAFORMA"}, {23, "23-CAMINHONETE"}, {24, "24-SIDE-CAR"}, {25, "25-UTILITÁRIO"},
        {26, "26-MOTOR-CASA"}};
    return TextoNumero(n, linhas, std::to_string(n) + "NÃO DEFINIDO");
}

std::string CorDENATRANToDescricao(std::string_view cor)
{
    static const std::pair<int, const char*> linhas[] = {
        {1, "01-AMARELO"}, {2, "02-AZUL"}, {3, "03-BEGE"}, {4, "04-BRANCA"}, {5, "05-CINZA"}, {6, "06-DOURADA"},
        {7, "07-GRENÁ"}, {8, "08-LARANJA"}, {9, "09-MARROM"}, {10, "10-PRATA"}, {11, "11-PRETA"}, {12, "12-ROSA"},
        {13, "13-ROXA"}, {14, "14-VERDE"}, {15, "15-VERMELHA"}, {16, "16-FANTASIA"}};
    return TextoNumero(StrToIntDef(cor, 0), linhas, std::string(cor) + "NÃO DEFINIDA");
}

std::string TipoCombustivelToDescricao(std::string_view tpComb)
{
    static const std::pair<int, const char*> linhas[] = {
        {1, "01-ÁLCOOL"}, {2, "02-GASOLINA"}, {3, "03-DIESEL"}, {4, "04-GASOGÊNIO"}, {5, "05-GÁS METANO"},
        {6, "06-ELETRICO/F INTERNA"}, {7, "07-ELETRICO/F EXTERNA"}, {8, "08-GASOLINA/GNC"}, {9, "09-ÁLCOOL/GNC"},
        {10, "10-DIESEL / GNC"}, {11, "11-VIDE CAMPO OBSERVAÇÃO"}, {12, "12-ÁLCOOL/GNV"}, {13, "13-GASOLINA/GNV"},
        {14, "14-DIESEL/GNV"}, {15, "15-GÁS NATURAL VEICULAR"}, {16, "16-ÁLCOOL/GASOLINA"},
        {17, "17-GASOLINA/ÁLCOOL/GNV"}, {18, "18-GASOLINA/ELÉTRICO"}, {19, "19-GASOLINA/ÁLCOOL/ELÉTRICO"},
        {20, "20-GÁS/NATURAL/LIQUEFEITO"}, {21, "21-DIESEL/ELÉTRICO"}, {22, "22-HÍBRIDO"},
        {23, "23-HÍBRIDO PLUG-IN"}, {24, "24-ELÉTRICO"}, {25, "25-CÉLULA COMBUSTÍVEL"},
        {26, "26-HÍBRIDO/GÁS NATURAL VEICULAR"}, {27, "27-ETANOL/ELÉTRICO"}};
    return TextoNumero(StrToIntDef(tpComb, 0), linhas, std::string(tpComb) + "NÃO DEFINIDO");
}
