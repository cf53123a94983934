// Banco Fibra: identity, the carteira forms, the nosso-número digit, free field and printed fields,
// the CNAB 400 remittance (detail, NF-e and guarantor records) and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoFibra.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoFibra, cobBancoFibra);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

// The return occurrences, each described by the code it is read from.
const TOcorrenciaRetorno kOcorrenciasFibra[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, Oc::toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados - Nova Entrada"},
    {5, Oc::toRetornoAlteracaoDadosBaixa, "05-Campo Livre Alterado"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa ou Título não Registrado"},
    {8, Oc::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, Oc::toRetornoBaixaSimples, "09-Baixa Automática"},
    {10, Oc::toRetornoBaixadoViaArquivo, "10-Baixa por ter sido liquidado"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
    {16, Oc::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
    {17, Oc::toRetornoAlteracaoDadosRejeitados, "17-Alteração de Dados Rejeitada"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instrução de sustação de protesto"},
    {21, Oc::toRetornoConfInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
    {32, Oc::toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
    {35, Oc::toRetornoAlegacaoDoSacado, "35-Alegação do Sacado"},
    {36, Oc::toRetornoCustasEdital, "36-Custas de Edital"},
    {37, Oc::toRetornoCustasSustacaoJudicial, "37-Custas de Sustação Judicial"},
    {38, Oc::toRetornoSustadoJudicial, "38-Título Sustado Judicialmente"},
    {65, Oc::toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque - Aguardando Compensação"},
    {69, Oc::toRetornoChequeDevolvido, "69-Cheque Devolvido"},
    {71, Oc::toRetornoEstornoProtesto, "71-Estorno de Protesto"},
    {72, Oc::toRetornoBaixaAutomatica, "72-Baixa Automática por Decurso de Prazo"},
    {74, Oc::toRetornoConfirmacaoCancelamentoBaixaAutomatica, "74-Cancelamento de Baixa Automática Confirmado"},
    {75, Oc::toRetornoLiquidadoParcialmente, "75-Liquidação Parcial"},
    {90, Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
     "90-Instrução de Protesto Rejeitada, Sustada ou Pendente"},
    {95, Oc::toRetornoAlteracaoUsoCedente, "95-Alteração do Uso da Empresa"},
    {96, Oc::toRetornoTarifaExtratoPosicao, "96-Tarifa Sobre Instruções - Mês Anterior"},
    {97, Oc::toRetornoCustasSustacao, "97-Tarifa de Baixas - Mês Anterior"},
    {98, Oc::toRetornoTarifaInstrucao, "98-Tarifa de Entradas - Mês Anterior"},
    {99, Oc::toRetornoCustasProtesto, "99-Custas de protesto - Mês Anterior"},
};

using campos::Data6;

// A return date "DD/MM/YY" at `inicio`, read only when its six characters are a number above 0.
bool TemData(const TRegistroRetorno& r, int inicio) { return campos::NumeroDe(r.Campo(inicio, 6)) > 0; }

}  // namespace

TREVuBancoFibra::TREVuBancoFibra(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 0;
    m_nome = "FIBRA";
    m_numero = 224;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 9;
    m_tamanhoCarteira = 3;
    m_layoutVersaoArquivo = 22;
    m_layoutVersaoLote = 0;
    m_densidadeGravacao.clear();
    m_codParametroMovimento.clear();
    OrientacoesBanco().Add("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.");
}

std::string TREVuBancoFibra::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

std::string TREVuBancoFibra::DefineCodigoCarteira(const TREVuTitulo& ATitulo) {
    const std::string& carteira = ATitulo.Carteira();
    if (carteira == "D") return "110";
    if (carteira == "6") return "121";
    return carteira;
}

std::string TREVuBancoFibra::DefineCarteiraRemessa(const TREVuTitulo& ATitulo) {
    const int carteira = StrToIntDef(Trim(ATitulo.Carteira()), 0);
    if (carteira == 110) return "D";
    if (carteira == 121) return "6";
    return ATitulo.Carteira();
}

std::string TREVuBancoFibra::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(CampoNumero(Cedente().Agencia(), 4, "Agência") +
                          CampoNumero(DefineCodigoCarteira(ATitulo), 3, "Carteira") +
                          CampoNumero(ATitulo.NossoNumero(), 10, "Nosso Número"));
}

std::string TREVuBancoFibra::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(c.Agencia(), 4, "Agência") + CampoNumero(DefineCodigoCarteira(ATitulo), 3, "Carteira") +
           CampoNumero(c.Operacao, 7, "Operação") + CampoNumero(ATitulo.NossoNumero(), 10, "Nosso Número") +
           CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoFibra::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return DefineCodigoCarteira(ATitulo) + "/" + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoFibra::MontarCampoCodigoCedente(TREVuTitulo&) {
    return CampoNumero(Cedente().Agencia(), 4, "Agência") + "/" + CampoNumero(Cedente().Conta(), 9, "Conta");
}

std::string TREVuBancoFibra::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    static const struct {
        const char* especie;
        const char* codigo;
    } kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CQ", "03"}, {"LC", "04"}, {"REC", "05"},
                     {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};
    const std::string especie = UpperCase(ATitulo.EspecieDoc);
    for (const auto& e : kEspecies)
        if (especie == e.especie) return e.codigo;
    return ATitulo.EspecieDoc;
}

int TREVuBancoFibra::DefinePosicaoNossoNumeroRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 38 : 63;
}

void TREVuBancoFibra::EhObrigatorioAgenciaDV() {}

void TREVuBancoFibra::EhObrigatorioContaDV() {}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoFibra::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasFibra, CodOcorrencia);
}

std::string TREVuBancoFibra::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoDaOcorrencia(kOcorrenciasFibra, TipoOcorrencia);
}

std::string TREVuBancoFibra::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoDaOcorrencia(kOcorrenciasFibra, TipoOcorrencia);
}

TREVuTipoOcorrencia TREVuBancoFibra::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 6: return Oc::toRemessaAlterarVencimento;
    case 9: return Oc::toRemessaProtestar;
    case 18: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    default: return Oc::toRemessaRegistrar;
    }
}

std::string TREVuBancoFibra::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    switch (TipoOcorrencia) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "18";
    default: return "01";
    }
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

std::string TREVuBancoFibra::DefineTipoMulta(const TREVuTitulo& ATitulo) {
    if (ATitulo.PercentualMulta <= 0) return "0";
    return ATitulo.MultaValorFixo ? "2" : "1";
}

std::string TREVuBancoFibra::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    const TStringList& m = ATitulo.Mensagem;
    if (m.Count() == 0) return {};
    std::string registro = "20";
    for (int i = 0; i < 5; ++i) registro += CampoTexto(i < m.Count() ? m[i] : std::string(), 69);
    return PadRight(registro, 394, ' ') + CampoNumero(IntToStr(ARegistro + 1), 6, "Sequência do registro");
}

void TREVuBancoFibra::GerarRegistroHeader400(int, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400SemNumero(CampoNumero(IntToStr(m_numero), 3, "Número do banco"), m_nome));
}

std::string TREVuBancoFibra::GerarRegistroHeader240(int) { throw Exception("Não implementado CNAB240"); }

void TREVuBancoFibra::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string carteira = DefineCarteiraRemessa(t);
    const long long diasMulta = DataDefinida(t.DataMulta) ? DiasEntre(t.Vencimento(), t.DataMulta) : 0;
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    aRemessa.Add(
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pJuridica ? "02" : "01") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(c.CodigoCedente, 20) + CampoTexto(t.NumeroDocumento, 25) +
        CampoTexto(t.NossoNumero() + CalcularDigitoVerificador(t), 11) + Zeros(13) + Brancos(3) + DefineTipoMulta(t) +
        (t.PercentualMulta > 0 ? CampoDecimal(t.PercentualMulta, 13, "Multa") : Zeros(13)) +
        CampoNumero(IntToStr(std::max(0LL, diasMulta)), 2, "Dias de multa") + Brancos(2) +
        (carteira.empty() ? "0" : carteira.substr(0, 1)) + TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.SeuNumero, 10) + Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") +
        CampoNumero(IntToStr(m_numero), 3, "Número do banco") + "0000" + "0" +
        // A species outside the table still takes only its two positions.
        CampoTexto(DefineEspecieDoc(t), 2) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        Data6(t.DataDocumento) + DefineInstrucaoProtestoCNAB400(t) +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 30) +
        Brancos(10) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
        // The CEP's digits: "01234-567" as it stands would lose its last digit.
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(s.SacadoAvalista.NomeAvalista, 30) + Brancos(10) +
        CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") + "0" +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
    AdicionarRegistrosNFe400(t, 3, aRemessa);
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    if (!a.CNPJCPF.empty()) {
        const std::string tipo = a.Pessoa == TREVuPessoa::pFisica    ? "01"
                                 : a.Pessoa == TREVuPessoa::pJuridica ? "02"
                                 : a.Pessoa == TREVuPessoa::pOutras   ? "09"
                                                                      : "00";
        aRemessa.Add(MontarRegistroSacadorAvalista400(a, tipo, aRemessa.Count() + 1));
    }
}

std::vector<std::pair<int, int>> TREVuBancoFibra::CamposCaixaPreservada(const std::string& ARegistro) const {
    return CamposNFe400(ARegistro);
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoFibra::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    if (!boleto.LeCedenteRetorno && Trim(header.Campo(27, 20)) != cedente.CodigoCedente)
        throw Exception("Convênio: " + cedente.CodigoTransmissao + " do arquivo não correspondem aos dados do Cedente!");
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    // "01" is a CPF, any other kind a CNPJ.
    if (ARetorno.Count() > 1)
        cedente.TipoInscricao = campos::NumeroDe(campos::Campo(ARetorno[1], 2, 2)) == 1 ? TREVuPessoa::pFisica
                                                                                        : TREVuPessoa::pJuridica;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        if (boleto.LeCedenteRetorno) {
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.SetAgencia(Trim(r.Campo(18, 4)));
            cedente.SetConta(Trim(r.Campo(22, 16)));
            t.SetCarteira(r.Campo(83, 3));
        }
        t.SeuNumero = r.Campo(38, 25);
        t.NumeroDocumento = r.Campo(117, 10);
        t.EspecieDoc = r.Campo(174, 2);
        t.EspecieDoc = DefineEspecieDoc(t);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(90, 2))));
        // A refused entry carries the bank's own text where the amounts of the others stand.
        const bool recusado = t.OcorrenciaOriginal().Tipo == Oc::toRetornoRegistroRecusado;
        if (recusado) t.DescricaoMotivoRejeicaoComando.Add(r.Campo(241, 140));
        if (TemData(r, 119)) t.SetVencimento(r.Data6(119, "vencimento"));
        t.SetNossoNumero(r.Campo(63, 10));
        if (TemData(r, 111)) t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        if (TemData(r, 147)) t.SetVencimento(r.Data6(147, "vencimento"));
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorIOF = r.Valor(215, 13, "valor do IOF");
        t.ValorAbatimento = r.Valor(228, 13, "valor do abatimento");
        if (!recusado) {
            t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
            t.ValorMoraJuros = r.Valor(267, 13, "juros de mora").ToDouble();
            t.ValorRecebido = r.Valor(254, 13, "valor recebido");
            t.ValorPago = t.ValorRecebido;
        }
        if (TemData(r, 386)) t.DataCredito = r.Data6(386, "data do crédito");
        t.ValorDespesaCobranca = r.Valor(176, 13, "tarifa");
        t.Liquidacao.Banco = StrToIntDef(r.Campo(166, 3), -1);
        t.Liquidacao.Agencia = r.Campo(169, 4);
        t.Liquidacao.Origem.clear();
    });
}
