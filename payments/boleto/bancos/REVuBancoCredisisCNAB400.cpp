// CrediSIS CNAB 400: the remittance's header, the detail of type 1 (convênio of up to six
// characters) or type 7 with its fine line, and the return read by the same two variants.

#include "payments/boleto/bancos/REVuBancoCredisis.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

using campos::Data6;

std::string Movimento400(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaCancelarDesconto: return "32";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa:
    case Oc::toRemessaCancelarInstrucaoProtesto: return "10";
    case Oc::toRemessaDispensarJuros: return "11";
    case Oc::toRemessaAlterarNomeEnderecoSacado: return "12";
    case Oc::toRemessaAlterarNumeroControle: return "08";
    case Oc::toRemessaOutrasOcorrencias: return "31";
    case Oc::toRemessaAlterarControleParticipante: return "07";
    case Oc::toRemessaAlterarModalidade: return "40";
    default: return "01";
    }
}

// The digits of a number without its leading zeros ("0" for only zeros); refused naming `campo`
// when it is not a number.
std::string Inteiro(const std::string& texto, std::string_view campo) {
    const std::string t = Trim(texto);
    if (!SoDigitos(t)) throw EREVuBoleto(std::string(campo) + " deve ser um número: \"" + TextoRemessa(t) + "\"");
    const std::size_t i = t.find_first_not_of('0');
    return i == std::string::npos ? std::string("0") : t.substr(i);
}

bool ConvenioLongo(const std::string& convenio) { return Length(Trim(convenio)) > 6; }

}  // namespace

std::string TREVuBancoCredisis::Especie(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"ME", "21"}, {"NF", "23"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    return TextoRemessa(especie);
}

void TREVuBancoCredisis::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const std::string convenio = Trim(c.Convenio);
    const bool longo = ConvenioLongo(convenio);
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) + CampoNumero(RightStr(c.Agencia(), 4), 4, "Agência") +
                 PadRight(TextoRemessa(c.AgenciaDigito), 1) + CampoNumero(RightStr(c.Conta(), 8), 8, "Conta") +
                 PadRight(TextoRemessa(c.ContaDigito), 1) +
                 (longo ? Zeros(6) : CampoNumero(convenio, 6, "Convênio")) + CampoTexto(c.Nome, 30) +
                 CampoNumero(IntToStr(m_numero), 3, "Número do banco") + CampoTexto("097CENTRALCRED", 15) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) +
                 CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") +
                 (longo ? Brancos(22) + CampoNumero(convenio, 7, "Convênio") + Brancos(258) : Brancos(287)) + "000001");
}

void TREVuBancoCredisis::NossoNumeroCNAB400(TREVuTitulo& ATitulo, std::string& texto, std::string& digito) {
    const int carteira = StrToIntDef(Inteiro(ATitulo.Carteira(), "Carteira"), -1);
    const bool doBanco = carteira == 11 || carteira == 31 || carteira == 51 ||
                         ((carteira == 12 || carteira == 15 || carteira == 17) &&
                          Cedente().ResponEmissao != TREVuResponEmissao::tbCliEmite);
    if (doBanco) {
        texto = Zeros(20);
        digito = " ";
        return;
    }
    const std::string& nossoNumero = ATitulo.NossoNumero();
    const std::string& convenio = Cedente().Convenio;
    const int tamanho = Length(convenio);
    const int maximo = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), nossoNumero);
    if ((ATitulo.Carteira() == "16" || ATitulo.Carteira() == "18") && tamanho == 6 && maximo == 17)
        texto = CampoNumero(nossoNumero, 17, "Nosso Número");
    else if (tamanho <= 4)
        texto = CampoNumero(convenio, 4, "Convênio") + CampoNumero(nossoNumero, 7, "Nosso Número");
    else if (tamanho <= 6)
        // Five positions are left: a number with more significant digits is refused, not cut.
        texto = CampoNumero(convenio, 6, "Convênio") + CampoNumero(Inteiro(nossoNumero, "Nosso Número"), 5, "Nosso Número");
    else if (tamanho == 7)
        texto = CampoNumero(convenio, 7, "Convênio") + RightStr(nossoNumero, 10);
    else
        texto = nossoNumero;
    digito = CalcularDigitoVerificador(ATitulo);
}

void TREVuBancoCredisis::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    std::string nossoNumero, digito;
    NossoNumeroCNAB400(t, nossoNumero, digito);
    const std::string convenio = Trim(c.Convenio);
    const std::string modalidade = CampoNumero(Trim(c.Modalidade), 3, "Modalidade");
    const std::string variante =
        ConvenioLongo(convenio)
            ? PadLeft(convenio, 7) + CampoTexto(t.SeuNumero, 25) + PadLeft(nossoNumero, 17, '0') + "0000" +
                  Brancos(7) + modalidade + Zeros(7)
            : PadLeft(convenio, 6) + CampoTexto(t.SeuNumero, 25) + PadLeft(nossoNumero, 11) + digito + "0000" +
                  Brancos(7) + modalidade + Zeros(13);

    const int carteira = StrToIntDef(Inteiro(t.Carteira(), "Carteira"), -1);
    std::string caracteristica = Brancos(5);
    if (carteira == 11 || carteira == 17) {
        if (c.CaracTitulo == TREVuCaracTitulo::tcVinculada) caracteristica = "02VIN";
        else if (c.CaracTitulo == TREVuCaracTitulo::tcDescontada) caracteristica = "04DSC";
        else if (c.CaracTitulo == TREVuCaracTitulo::tcVendor) caracteristica = "08VDR";
    }

    // The instruction codes and the protest days of 392-393.
    std::string instrucoes, dias = Brancos(2);
    const std::string instrucao2 = CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2");
    if (DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento()) {
        const long long d = campos::DiasEntre(t.Vencimento(), t.DataProtesto());
        const std::string codigo = d >= 3 && d <= 5 ? "0" + IntToStr(d) : std::string("06");
        const std::string instrucao1 = Trim(t.Instrucao1);
        // An instruction of the beneficiary's own other than the protest goes as it was given.
        instrucoes = (instrucao1.empty() || instrucao1 == codigo ? codigo : CampoNumero(instrucao1, 2, "Instrução 1")) +
                     instrucao2;
        if (codigo == "06") dias = CampoNumero(IntToStr(d), 2, "Dias de protesto");
    } else {
        t.Instrucao1 = "07";
        instrucoes = "07" + instrucao2;
    }

    const bool desconto = t.ValorDesconto > Currency();
    const std::string dataDesconto = !desconto ? Zeros(6)
                                     : t.DataDesconto > EncodeDate(2000, 1, 1) ? Data6(t.DataDesconto)
                                                                              : "777777";
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "00";
    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();
    const std::string detalhe =
        (ConvenioLongo(convenio) ? "7" : "1") + std::string(c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(c.Agencia(), 4, "Agência") + PadRight(TextoRemessa(c.AgenciaDigito), 1) +
        CampoNumero(RightStr(c.Conta(), 8), 8, "Conta") + PadRight(TextoRemessa(c.ContaDigito), 1) + variante +
        caracteristica + CampoTexto(t.Carteira(), 2) + Movimento400(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "001" + "0000" + " " +
        PadLeft(Especie(t.EspecieDoc), 2, '0') + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        Data6(t.DataDocumento) + instrucoes +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 13, "Juros de mora") +
        dataDesconto + CampoValor(t.ValorDesconto, 13, "Valor do desconto") +
        CampoValor(t.ValorIOF, 13, "Valor do IOF") + CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") +
        tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") +
        CampoTexto(s.NomeSacado, 37) + Brancos(3) +
        CampoTexto(Trim(s.Logradouro) + ", " + Trim(s.Numero) + ", " + Trim(s.Complemento), 40) +
        CampoTexto(Trim(s.Bairro), 12) + PadLeft(OnlyNumber(s.CEP), 8) + CampoTexto(Trim(s.Cidade), 15) +
        CampoTexto(s.UF, 2) + CampoTexto(mensagem, 40) + dias + " " +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");

    const bool multa = t.PercentualMulta > 0;
    const std::string linhaMulta =
        "5" + std::string("99") + (multa ? "2" : "9") + (multa ? Data6(t.DataMoraJuros) : Zeros(6)) +
        CampoValor(Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven), 12, "Multa") + Brancos(372) +
        CampoNumero(IntToStr(aRemessa.Count() + 2), 6, "Sequência do registro");
    aRemessa.Add(detalhe);
    aRemessa.Add(linhaMulta);
}

// --- Return --------------------------------------------------------------------------------------

void TREVuBancoCredisis::LerRetorno400(TStringList& ARetorno) {
    if (ConvenioLongo(Cedente().Convenio)) LerRetorno400Convenio7(ARetorno);
    else LerRetorno400Convenio6(ARetorno);
}

namespace {

const TREVuBancoCredisis::TVarianteRetorno kConvenio6{11, 41, 38, 63, 11, 81, false};
const TREVuBancoCredisis::TVarianteRetorno kConvenio7{20, 150, 39, 71, 10, 87, true};

}  // namespace

void TREVuBancoCredisis::LerRetorno400Convenio6(TStringList& ARetorno) { LerRetorno400Variante(ARetorno, kConvenio6); }

void TREVuBancoCredisis::LerRetorno400Convenio7(TStringList& ARetorno) { LerRetorno400Variante(ARetorno, kConvenio7); }

void TREVuBancoCredisis::LerRetorno400Variante(TStringList& ARetorno, const TVarianteRetorno& v) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    // The wider nosso número is for this reading only, also when it stops on a bad line.
    const TRestaurarIdentidade restaurar(*this);
    m_tamanhoMaximoNossoNum = v.tamanhoNossoNumero;
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string nome = Trim(header.Campo(47, 30));
    const std::string agencia = Trim(header.Campo(27, 4));
    const std::string agenciaDigito = header.Campo(31, 1);
    const std::string conta = Trim(header.Campo(32, 8));
    const std::string contaDigito = header.Campo(40, 1);
    const std::string convenio = header.Campo(v.posicaoConvenio, v.tipo7 ? 7 : 6);
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(101, 7)));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    ValidarDadosRetorno(agencia, conta, "", false);
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = agenciaDigito;
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
        cedente.CodigoCedente = convenio;
        cedente.Convenio = convenio;
    }

    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        const std::string tipo = r.Campo(1, 1);
        if (tipo != "1" && !(v.tipo7 && tipo == "7")) continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = r.Campo(v.posicaoSeuNumero, 25);
        t.NumeroDocumento = r.Campo(117, 10);
        const int ocorrencia = static_cast<int>(campos::NumeroDe(r.Campo(109, 2)));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        if ((ocorrencia >= 5 && ocorrencia <= 8) || ocorrencia == 15 || ocorrencia == 46) {
            t.CodigoLiquidacao = v.tipo7 ? r.Campo(109, 2) : IntToStr(ocorrencia);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo);
        }
        if (ocorrencia >= 2 && ocorrencia <= 10) {
            const std::string motivo = r.Campo(v.posicaoMotivo, 2);
            if (!v.tipo7 && !SoDigitos(motivo))
                r.Recusar("motivo \"" + campos::Legivel(motivo) + "\" (posições " + IntToStr(v.posicaoMotivo) + " a " +
                          IntToStr(v.posicaoMotivo + 1) + ") inválido");
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, static_cast<int>(StrToIntDef(motivo, 0))));
        }
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        t.SetVencimento(r.Data6(147, "vencimento"));
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(r, t);
        t.SetCarteira(r.Campo(107, 2));
        t.SetNossoNumero(r.Campo(v.posicaoNossoNumero, v.larguraNossoNumero));
        t.ValorDespesaCobranca = r.Valor(182, 7, "tarifa");
        t.ValorOutrasDespesas = r.Valor(189, 13, "outras despesas");
        const TDateTime credito = r.Data6(176, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    }
}
