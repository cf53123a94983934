// Banco Daycoval: identity, the nosso-número digit, barcode and printed fields, the remittance file
// name, the CNAB 400 remittance (detail, message and NF-e records) and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoDaycoval.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoDaycoval, cobDaycoval);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using motivos240::TextoDe;
using motivos240::TTexto;
using Oc = TREVuTipoOcorrencia;

// The carteiras whose digit is computed without the agency.
const char* const kCarteirasSemAgencia[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                            "212", "166", "113", "126", "131", "145", "150", "168"};

const TOcorrenciaRetorno kOcorrenciasDaycoval[] = {
    {1, Oc::toRetornoEntradaConfirmadaNaCip, "01 Entrada Confirmada na CIP"},
    {2, Oc::toRetornoRegistroConfirmado, "02 Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03 Entrada Rejeitada"},
    {5, Oc::toRetornoAlteracaoSeuNumero, "05 Campo Livre Alterado"},
    {22, Oc::toRetornoAlteracaoSeuNumero, "05 Campo Livre Alterado"},
    {6, Oc::toRetornoLiquidado, "06 Liquidação Normal"},
    {8, Oc::toRetornoLiquidadoEmCartorio, "08 Liquidação em Cartório"},
    {9, Oc::toRetornoBaixaAutomatica, "09 Baixa Automática"},
    {10, Oc::toRetornoBaixaPorTerSidoLiquidado, "10 Baixa pôr ter sido liquidado"},
    {12, Oc::toRetornoAbatimentoConcedido, "12 Confirma Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "13 Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14 Vencimento Alterado"},
    {15, Oc::toRetornoBaixaRejeitada, "15 Baixa Rejeitada"},
    {16, Oc::toRetornoInstrucaoRejeitada, "16 Instrução Rejeitada"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19 Confirma Recebimento de Ordem de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20 Confirma Recebimento de Ordem de Sustação"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23 Título enviado para Cartório"},
    {24, Oc::toRetornoRecebimentoInstrucaoNaoProtestar, "24 Confirma recebimento de ordem de não protestar"},
    {28, Oc::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {40, Oc::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {96, Oc::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {97, Oc::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {98, Oc::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {99, Oc::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
    {43, Oc::toRetornoProtestado, "43 Baixado por ter sido protestado"},
};

struct TMotivo {
    const char* codigo;
    const char* texto;
};

const TMotivo kEntradaRejeitada[] = {
    {"03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "04-Sigla do Estado inválida"},
    {"05", "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "06-Código do Banco inválido"},
    {"08", "08-Nome do sacado não informado"},
    {"10", "10-Logradouro não informado"},
    {"14", "14-Registro em duplicidade"},
    {"15", "15-Seu número em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre não informado"},
    {"21", "21-Movimento para título não cadastrado no sistema"},
    {"22", "22-Título baixado ou liquidado"},
    {"25", "25-Código de espécie do título inválido"},
    {"26", "26-Código de ocorrência inválido"},
    {"27", "27-Valor do título inválido"},
    {"28", "28-Valor do desconto inválido"},
    {"29", "29-Valor do abatimento inválido"},
    {"30", "30-Valor dos juros de mora inválido"},
    {"36", "36-Data de emissão inválida"},
    {"37", "37-Data de emissão posterior ao vencimento"},
    {"38", "38-Número de inscrição do sacado inválido"},
    {"39", "39-Tipo de inscrição do sacado inválido"},
    {"42", "42-Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "43-Título enviado em duplicidade nesse movimento"},
    {"44", "44-Título zerado ou em branco ou não numérico na remessa"},
    {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {"51", "51-Tipo de inscrição do sacador/avalista inválido"},
    {"52", "52-Sacador/avalista não informado"},
    {"53", "53-Prazo de vencimento do título excede o da contratação"},
    {"54", "54-Banco informado não é nosso correspondente"},
    {"55", "55-Banco correspondente informado não cobra este CEP"},
    {"56", "56-Nosso número no correspondente não informado"},
    {"57", "57-Remessa contendo duas instruções incompatíveis"},
    {"58", "58-CEP do sacado incompatível com a Unidade da Federação"},
    {"60", "60-CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "87-Excede prazo máximo entre emissão e vencimento"},
    {"99", "99-Título não acatado pelo banco – entrar em contato Gerente da conta"},
    {"AA", "AA-Serviço de cobrança inválido"},
    {"AB", "AB-Serviço de cobrança do título não aceito para o beneficiário"},
    {"AE", "AE-Título não possui abatimento"},
    {"AG", "AG-Movimento não permitido – título à vista ou contra apresentação"},
    {"AI", "AI-Nossa carteira inválida"},
    {"AJ", "AJ-Modalidade com bancos correspondentes inválida"},
    {"AK", "AK-Título pertence a outro cliente"},
    {"AL", "AL-Sacado impedido de entrar nesta cobrança"},
    {"AU", "AU-Data da ocorrência inválida"},
    {"AV", "AV-Valor da tarifa de cobrança inválido"},
    {"AX", "AX-Título em pagamento parcial"},
    {"AY", "AY-Título em aberto e vencido para acatar protesto"},
    {"BC", "BC-Análise gerencial – sacado não aprovado"},
    {"BD", "BD-Análise gerencial – sacado inválido"},
    {"BE", "BE-Análise gerencial – sacado bloqueado"},
    {"BF", "BF-Análise gerencial – sacado com restrição"},
    {"BG", "BG-Análise gerencial – sacado em análise"},
    {"BH", "BH-Análise gerencial – sacado sem limite"},
    {"CB", "CB-Título possui protesto efetivado"},
    {"CC", "CC-Título possui instrução de protesto"},
    {"CD", "CD-Título com ordem de protesto sustada"},
    {"CE", "CE-Título aguardando instrução de protesto"},
    {"CF", "CF-Título com ordem de sustação de protesto"},
    {"CG", "CG-Título em cartório"},
    {"CH", "CH-Título com instrução de baixa"},
    {"CJ", "CJ-Título sem instrução de protesto"},
    {"CK", "CK-Título com ordem de protesto não efetivada"},
    {"CS", "CS-Título bloqueado para instruções"},
    {"CT", "CT-Título já baixado"},
    {"DA", "DA-Análise de crédito não aprovada"},
    {"DB", "DB-Análise de crédito em andamento"},
    {"DC", "DC-Análise de crédito – cedente sem limite"},
    {"DD", "DD-Análise de crédito – título com prazo superior ao permitido"},
    {"DE", "DE-Análise de crédito – valor superior ao permitido"},
    {"DG", "DG-Análise de crédito – sacado sem limite"},
    {"DH", "DH-Análise de crédito – sacado bloqueado"},
    {"DI", "DI-Análise de crédito – sacado com restrição"},
    {"DJ", "DJ-Análise de crédito – concentração excedida"},
    {"DM", "DM-Análise de crédito – cedente bloqueado"},
    {"DN", "DN-Análise de crédito – documentação pendente"},
    {"DO", "DO-Análise de crédito – operação vencida"},
    {"DP", "DP-Análise de crédito – garantia insuficiente"},
    {"DT", "DT-Análise de crédito – título recusado"},
    {"EB", "EB-HSBC não aceita endereço de sacado com mais de 38 caracteres"},
};

const TMotivo kBaixaRejeitada[] = {
    {"05", "05-Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "06-Solicitação de baixa para título não registrado no sistema"},
    {"08", "08-Solicitação de baixa para título em float"},
};

const TMotivo kInstrucaoRejeitada[] = {
    {"04", "04-Data de vencimento não numérica ou inválida"},
    {"05", "05-Data de vencimento inválida ou fora do prazo mínimo"},
    {"14", "14-Registro em duplicidade"},
    {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "20-Campo livre não informado"},
    {"21", "21-Título não registrado no sistema"},
    {"22", "22-Título baixada ou liquidado"},
    {"26", "26-Código de ocorrência inválido"},
    {"27", "27-Valor do título inválido"},
    {"28", "28-Valor do desconto inválido"},
    {"29", "29-Valor do abatimento inválido"},
    {"30", "30-Valor dos juros de mora inválido"},
    {"36", "36-Data de emissão inválida"},
    {"37", "37-Data de emissão posterior ao vencimento"},
    {"38", "38-Número de inscrição do sacado inválido"},
    {"39", "39-Título em cartório"},
    {"40", "40-Título com ordem de protesto emitida"},
    {"44", "44-Título zerado ou em branco ou não numérico na remessa"},
    {"99", "99-Ocorrência desconhecida na remessa"},
};

template <std::size_t N>
const char* MotivoDe(const TMotivo (&tabela)[N], const std::string& codigo) {
    for (const auto& m : tabela)
        if (codigo == m.codigo) return m.texto;
    return nullptr;
}

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaAlterarUsoEmpresa: return "07";
    case Oc::toRemessaAlterarSeuNumero: return "08";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaNaoProtestar: return "10";
    case Oc::toRemessaDispensarJuros: return "11";
    case Oc::toRemessaSustarProtesto: return "18";
    default: return "01";
    }
}

// The species code; another species is written in the field's two positions.
std::string EspecieDaycoval(const std::string& especie) {
    const std::string e = UpperCase(especie);
    if (e == "DM") return "01";
    if (e == "RC") return "05";
    if (e == "DS") return "12";
    if (e == "OU") return "99";
    return CampoTexto(especie, 2);
}

using campos::Data6;

std::string NossoNumero10(TREVuTitulo& t) { return CampoNumero(t.NossoNumero(), 10, "Nosso Número"); }

}  // namespace

TREVuBancoDaycoval::TREVuBancoDaycoval(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 2;
    m_nome = "Banco Daycoval";
    m_numero = 707;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 3;
    m_tamanhoNumeroDocumento = 10;
}

std::string TREVuBancoDaycoval::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

std::string TREVuBancoDaycoval::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) {
    for (const char* carteira : kCarteirasSemAgencia)
        if (ATitulo.Carteira() == carteira) return ATitulo.Carteira() + NossoNumero10(ATitulo);
    return Cedente().Agencia() + ATitulo.Carteira() + NossoNumero10(ATitulo);
}

std::string TREVuBancoDaycoval::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(MontarBaseDigitoNossoNumero(ATitulo));
}

std::string TREVuBancoDaycoval::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(ATitulo, c.Agencia() + ATitulo.Carteira() + c.Operacao + NossoNumero10(ATitulo) +
                                                     CalcularDigitoVerificador(ATitulo));
}

std::string TREVuBancoDaycoval::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    std::string texto = ATitulo.Carteira() + NossoNumero10(ATitulo);
    texto.insert(std::min<std::size_t>(3, texto.size()), "/");
    texto.insert(std::min<std::size_t>(14, texto.size()), "-");
    return texto + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoDaycoval::CalcularNomeArquivoRemessa() {
    const TREVuBoleto& boleto = Boleto();
    const std::string pasta = PastaArquivoRemessa();
    if (!boleto.NomeArqRemessa.empty()) return pasta + boleto.NomeArqRemessa;
    const std::string prefixo = boleto.PrefixArqRemessa.empty() ? "2HQ" : boleto.PrefixArqRemessa;
    return NomeArquivoRemessaLivre(pasta + prefixo + FormatDateTime("ddmm", boleto.Agora()), 0, ".txt");
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoDaycoval::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasDaycoval, CodOcorrencia);
}

std::string TREVuBancoDaycoval::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    if (TipoOcorrencia == Oc::toRetornoRegistroConfirmado) return "02";
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasDaycoval, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoDaycoval::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasDaycoval, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

std::string TREVuBancoDaycoval::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                               const std::string& CodMotivo) {
    const std::string codigo = UpperCase(Trim(CodMotivo));
    const char* texto = nullptr;
    if (TipoOcorrencia == Oc::toRetornoRegistroRecusado) texto = MotivoDe(kEntradaRejeitada, codigo);
    else if (TipoOcorrencia == Oc::toRetornoBaixaRejeitada) texto = MotivoDe(kBaixaRejeitada, codigo);
    else if (TipoOcorrencia == Oc::toRetornoInstrucaoRejeitada) texto = MotivoDe(kInstrucaoRejeitada, codigo);
    // Every reason gets a text of its own: an unlisted one is named as such.
    return texto ? texto : OutrosMotivos(codigo);
}

TREVuTipoOcorrencia TREVuBancoDaycoval::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 5: return Oc::toRemessaCancelarAbatimento;
    case 6: return Oc::toRemessaAlterarVencimento;
    case 7: return Oc::toRemessaAlterarUsoEmpresa;
    case 8: return Oc::toRemessaAlterarSeuNumero;
    case 9: return Oc::toRemessaProtestar;
    case 10: return Oc::toRemessaCancelarInstrucaoProtesto;
    case 11: return Oc::toRemessaProtestoFinsFalimentares;
    case 18: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    case 30: return Oc::toRemessaExcluirSacadorAvalista;
    case 31: return Oc::toRemessaOutrasAlteracoes;
    case 34: return Oc::toRemessaBaixaporPagtoDiretoCedente;
    case 35: return Oc::toRemessaCancelarInstrucao;
    case 37: return Oc::toRemessaAlterarVencimentoSustarProtesto;
    case 38: return Oc::toRemessaCedenteDiscordaSacado;
    case 47: return Oc::toRemessaCedenteSolicitaDispensaJuros;
    default: return Oc::toRemessaRegistrar;
    }
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoDaycoval::GerarRegistroHeader400(int, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400SemNumero("707", "BANCO DAYCOVAL"));
}

std::string TREVuBancoDaycoval::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    const TStringList& m = ATitulo.Mensagem;
    if (m.Count() == 0) return {};
    std::string registro = "20";
    for (int i = 0; i < 4; ++i) registro += CampoTexto(i < m.Count() ? m[i] : std::string(), 69);
    return registro + Brancos(116) + CampoNumero(IntToStr(ARegistro), 6, "Sequência do registro");
}

void TREVuBancoDaycoval::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string nossoNumero = Copy(NossoNumero10(t), 3, 8);
    const int versao = m_layoutVersaoLote;
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "03";
    // The protest days are not sent: the bank's layout has no position for them.
    const std::string detalhe =
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pJuridica ? "02" : "01") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(c.CodigoCedente, 20) + CampoTexto(t.SeuNumero, 25) + nossoNumero +
        (versao == 4 ? "00000" + nossoNumero : Brancos(13)) + Brancos(24) +
        (versao == 3 ? "3" : versao == 4 ? "4" : "6") + Movimento(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.NumeroDocumento.empty() ? t.SeuNumero : t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "707" + "00000" + EspecieDaycoval(t.EspecieDoc) + "N" +
        Data6(t.DataDocumento) + "00" + "00" + Zeros(13) + Data6(t.DataDesconto) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + Zeros(13) + Zeros(13) + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 30) +
        Brancos(10) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
        PadRight(OnlyNumber(s.CEP), 8, '0') + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(s.SacadoAvalista.NomeAvalista, 30) + Brancos(10) + "00" + "0" +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    const std::string mensagem = MontaInstrucoesCNAB400(t, aRemessa.Count() + 2);
    aRemessa.Add(detalhe);
    if (!mensagem.empty()) aRemessa.Add(mensagem);
    if (t.ListaDadosNFe().Count() > 0) GerarRegistrosNFe400(t, aRemessa);
}

void TREVuBancoDaycoval::GerarRegistrosNFe400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    // The record has room for one NF-e: each goes in a record of its own, none is dropped.
    AdicionarRegistrosNFe400(ATitulo, 1, aRemessa);
}

std::vector<std::pair<int, int>> TREVuBancoDaycoval::CamposCaixaPreservada(const std::string& ARegistro) const {
    return CamposNFe400(ARegistro);
}

// --- CNAB 400 return -------------------------------------------------------------------------------

int TREVuBancoDaycoval::DefinePosicaoNossoNumeroRetorno() {
    const int versao = m_layoutVersaoArquivo;
    if (versao != 3 && versao != 4 && versao != 6) return TREVuBancoClass::DefinePosicaoNossoNumeroRetorno();
    if (!Boleto().LerNossoNumeroCompleto) return 63;
    return versao == 3 ? 86 : versao == 4 ? 84 : 63;
}

int TREVuBancoDaycoval::DefineTamanhoNossoNumeroRetorno() {
    const int versao = m_layoutVersaoArquivo;
    if (versao != 3 && versao != 4 && versao != 6) return TREVuBancoClass::DefineTamanhoNossoNumeroRetorno();
    return (versao == 6 ? 10 : 8) + (Boleto().LerNossoNumeroCompleto ? 1 : 0);
}

void TREVuBancoDaycoval::DefineRejeicaoComplementoRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) {
    for (int inicio = 378; inicio <= 384; inicio += 2) {
        const std::string codigo = Trim(campos::Campo(ALinha, inicio, 2));
        if (codigo.empty() || codigo == "00") continue;
        ATitulo.MotivoRejeicaoComando.Add(codigo);
        ATitulo.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(ATitulo.OcorrenciaOriginal().Tipo, codigo));
    }
}

void TREVuBancoDaycoval::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    m_numero = 707;
    m_nome = "Banco Daycoval";
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string codigo = Trim(header.Campo(27, 20));
    if (!boleto.LeCedenteRetorno && PadLeft(codigo, 20, '0') != PadLeft(cedente.CodigoCedente, 20, '0'))
        throw Exception("Código da Empresa do arquivo inválido.");
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(109, 5)));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    if (ARetorno.Count() > 1) {
        const TRegistroRetorno segunda(ARetorno, 1);
        const bool cpf = campos::NumeroDe(segunda.Campo(2, 2)) == 1;
        if (boleto.LeCedenteRetorno) {
            cedente.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
            cedente.SetCNPJCPF(cpf ? segunda.Campo(7, 11) : segunda.Campo(4, 14));
            cedente.CodigoCedente = codigo;
            cedente.Nome = Trim(header.Campo(47, 30));
        }
        cedente.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    }

    boleto.ListadeBoletos().Clear();
    // A version 6 file read complete holds nosso números of 11 digits, for this reading only.
    const TRestaurarIdentidade restaurar(*this);
    if (m_layoutVersaoArquivo == 6 && boleto.LerNossoNumeroCompleto) m_tamanhoMaximoNossoNum = 11;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(1, 1) != "1") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = r.Campo(38, 25);
        t.NumeroDocumento = r.Campo(117, m_tamanhoNumeroDocumento);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(109, 2))));
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        if (r.Campo(147, 2) != "00") t.SetVencimento(r.Data6(147, "vencimento"));
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorIOF = r.Valor(215, 13, "valor do IOF");
        t.ValorAbatimento = r.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
        t.ValorMoraJuros = r.Valor(267, 13, "juros de mora").ToDouble();
        t.ValorRecebido = r.Valor(254, 13, "valor recebido");
        t.SetNossoNumero(DefineNossoNumeroRetorno(r));
        t.SetCarteira(r.Campo(83, 3));
        t.ValorDespesaCobranca = r.Valor(176, 13, "tarifa");
        t.Emissao().NossoNumeroCorrespondente = r.Campo(95, 13);
        switch (r.Campo(108, 1)[0]) {
        case '1': t.CaracTitulo = TREVuCaracTitulo::tcSimples; break;
        case '2': t.CaracTitulo = TREVuCaracTitulo::tcVinculada; break;
        case '3': t.CaracTitulo = TREVuCaracTitulo::tcCaucionada; break;
        case '4': t.CaracTitulo = TREVuCaracTitulo::tcDescontada; break;
        case '5': t.CaracTitulo = TREVuCaracTitulo::tcDiretaEspecial; break;
        default: break;
        }
        t.Liquidacao.Banco = StrToIntDef(r.Campo(166, 3), -1);
        t.Liquidacao.Agencia = r.Campo(169, 4);
        t.Liquidacao.Origem.clear();
        t.Liquidacao.FormaPagto.clear();
        DefineRejeicaoComplementoRetorno(r, t);
    }
}
