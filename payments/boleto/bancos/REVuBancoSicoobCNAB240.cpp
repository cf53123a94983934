// Sicoob CNAB 240: the remittance's headers and segments P, Q, R and S, and the return's
// segments T, U and W.

#include "payments/boleto/bancos/REVuBancoSicoob.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Movimento240(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "10";
    case Oc::toRemessaCancelarInstrucaoProtesto: return "11";
    case Oc::toRemessaAlterarJurosMora: return "12";
    case Oc::toRemessaDispensarJuros: return "13";
    case Oc::toRemessaAlterarMulta: return "14";
    case Oc::toRemessaDispensarMulta: return "15";
    case Oc::toRemessaAlterarPrazoLimiteRecebimento: return "19";
    case Oc::toRemessaDispensarPrazoLimiteRecebimento: return "20";
    case Oc::toRemessaAlterarDadosPagador: return "23";
    case Oc::toRemessaOutrasOcorrencias:
    case Oc::toRemessaAlterarOutrosDados: return "31";
    case Oc::toRemessaNegativacaoSemProtesto: return "45";
    default: return TREVuBancoClass::CodigoMovimento240(tipo);
    }
}

std::string Especie240(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"}, {"AP", "20"}, {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"BDP", "32"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    return "99";
}

// Who issues the boleto. A pre-issued boleto is the bank's: the field keeps its one character.
std::string Emissao(TREVuResponEmissao r) {
    switch (r) {
    case TREVuResponEmissao::tbCliEmite: return "2";
    case TREVuResponEmissao::tbBancoReemite: return "3";
    case TREVuResponEmissao::tbBancoNaoReemite: return "4";
    default: return "1";
    }
}

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }
bool Definida(TDateTime d) { return d.Value() > 0; }
// A rate or an amount held as a real, times 100, rounded a half to even.
std::string Centesimos(double valor, int largura, std::string_view campo) {
    return CampoValor(Currency::FromDouble(valor, TRoundingMode::HalfEven), largura, campo);
}

}  // namespace

std::string TREVuBancoSicoob::GerarRegistroHeader240(int NumeroRemessa) {
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const int versao = m_layoutVersaoArquivo == 810 || m_layoutVersaoArquivo == -81 ? 81 : m_layoutVersaoArquivo;
    const std::string agencia = CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") +
                                CampoDigito(c.AgenciaDigito, "Dígito da agência");
    const std::string conta = CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta");
    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + tipo + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(c.Convenio, 20) + "0" + agencia + conta +
        CampoDigito(c.DigitoVerificadorAgenciaConta, "Dígito da agência/conta") + CampoTexto(c.Nome, 30) +
        CampoTexto(m_nome, 30) + Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) +
        FormatDateTime("hhnnss", agora) + CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") +
        CampoNumero(IntToStr(versao), 3, "Versão do layout do arquivo") + "00000" + Brancos(69);
    const std::string lote =
        banco + "0001" + "1" + "R" + "01" + Brancos(2) +
        CampoNumero(IntToStr(m_layoutVersaoLote), 3, "Versão do layout do lote") + " " + tipo +
        CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + Brancos(20) + "0" + agencia + conta + " " +
        CampoTexto(c.Nome, 30) + Brancos(80) + CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
        FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoSicoob::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;

    const std::string& guardado = t.NossoNumero();
    const std::string nossoNumero = guardado.find_first_not_of('0') == std::string::npos
                                        ? guardado
                                        : StringReplace(MontarCampoNossoNumero(t), "-", "", rfReplaceAll);
    std::string mensagem = StringReplace(StringReplace(t.Mensagem.Text(), "\r", "", rfReplaceAll), "\n", "", rfReplaceAll);
    const std::string movimento = Movimento240(t.OcorrenciaOriginal().Tipo);
    const std::string aceite = t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N";
    t.Sacado().Pessoa = Length(LetrasEDigitosMaiusculos(t.Sacado().CNPJCPF)) < 12 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    const std::string tipoSacado = t.Sacado().Pessoa == TREVuPessoa::pFisica ? "1" : "2";

    const bool desconto = t.ValorDesconto > Currency();
    const std::string dataDesconto = desconto && Definida(t.DataDesconto) ? Data8(t.DataDesconto) : Zeros(8);
    const std::string valorDesconto = desconto ? CampoValor(t.ValorDesconto, 15, "Valor do desconto") : Zeros(15);

    std::string codigoProtesto;
    switch (t.CodigoNegativacao) {
    case TREVuCodigoNegativacao::cnProtestarCorrido: codigoProtesto = "1"; break;
    case TREVuCodigoNegativacao::cnProtestarUteis: codigoProtesto = "2"; break;
    case TREVuCodigoNegativacao::cnNegativar: codigoProtesto = "8"; break;
    default: codigoProtesto = t.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diUteis ? "2" : "1";
    }
    const int diasProtesto = codigoProtesto == "8" ? t.DiasDeNegativacao() : t.DiasDeProtesto();
    std::string protesto = "300";
    if (codigoProtesto != "3" && diasProtesto > 0)
        protesto = codigoProtesto + CampoNumero(IntToStr(diasProtesto), 2, "Dias de protesto");

    const bool juros = t.ValorMoraJuros > 0;
    if (t.CodigoMora().empty()) {
        t.SetCodigoMora("0");
        if (juros && t.CodigoMoraJuros == TREVuCodigoJuros::cjValorDia) t.SetCodigoMora("1");
        else if (juros && t.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaMensal) t.SetCodigoMora("2");
    }
    std::string dataJuros = Zeros(8);
    if (juros) dataJuros = Data8(t.DataMoraJuros);
    else t.SetCodigoMora("0");
    const std::string valorJuros =
        t.CodigoMora() != "0" ? Centesimos(t.ValorMoraJuros, 15, "Juros de mora") : Zeros(15);
    const std::string distribuicao = t.CarteiraEnvio == TREVuCarteiraEnvio::tceCedente ? "2" : "1";
    const std::string carteira = t.Carteira() == "9" ? "1" : t.Carteira();
    ++QtdRegsCobranca;
    VlrRegsCobranca = VlrRegsCobranca + t.ValorDocumento();

    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const auto inicio = [&](const char* segmento) {
        ++QtdRegsLote;
        return banco + "0001" + "3" + CampoNumero(IntToStr(QtdRegsLote), 5, "Sequência do registro") + segmento + " " +
               movimento;
    };
    const std::string modalidade = Trim(c.Modalidade).empty() ? "02" : Trim(c.Modalidade);
    const std::string p =
        inicio("P") + "0" + CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") +
        CampoDigito(c.AgenciaDigito, "Dígito da agência") + CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") +
        CampoDigito(c.ContaDigito, "Dígito da conta") + " " + CampoNumero(nossoNumero, 10, "Nosso Número") +
        CampoNumero(IntToStr(t.Parcela() == 0 ? 1 : t.Parcela()), 2, "Parcela") +
        CampoNumero(modalidade, 2, "Modalidade") + "4" + Brancos(5) + CampoTexto(carteira, 1) + "0" + " " +
        Emissao(c.ResponEmissao) + distribuicao + CampoTexto(t.NumeroDocumento, 15) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000" + " " +
        CampoTexto(Especie240(Trim(t.EspecieDoc)), 2) + aceite + Data8(t.DataDocumento) +
        PadRight(t.CodigoMora(), 1, '0') + dataJuros + valorJuros + TipoDescontoToString(t.TipoDesconto) +
        dataDesconto + valorDesconto + CampoValor(t.ValorIOF, 15, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") + CampoTexto(t.SeuNumero, 25) + protesto + "0" +
        Brancos(3) + "09" + CampoNumero(OnlyNumber(c.Operacao), 10, "Operação") + " ";

    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    std::string tipoAvalista = "0";
    if (!a.CNPJCPF.empty()) {
        switch (a.Pessoa) {
        case TREVuPessoa::pFisica: tipoAvalista = "1"; break;
        case TREVuPessoa::pJuridica: tipoAvalista = "2"; break;
        case TREVuPessoa::pOutras: tipoAvalista = "9"; break;
        default: tipoAvalista = " ";
        }
    }
    const std::string q =
        inicio("Q") + tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
        CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
        CampoTexto(s.Bairro, 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 15) +
        CampoTexto(s.UF, 2) + tipoAvalista +
        CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do avalista") + CampoTexto(a.NomeAvalista, 30) +
        Brancos(10) + "000" + Brancos(28);

    const bool desconto2 = t.Emissao().ValorDesconto2 > Currency();
    const bool multa = t.PercentualMulta > 0;
    const std::string r =
        inicio("R") + TipoDescontoToString(t.Emissao().TipoDesconto2) +
        (desconto2 && Definida(t.Emissao().DataDesconto2) ? Data8(t.Emissao().DataDesconto2) : Zeros(8)) +
        (desconto2 ? CampoValor(t.Emissao().ValorDesconto2, 15, "Valor do segundo desconto") : Zeros(15)) + "0" +
        Zeros(8) + Zeros(15) + (multa ? (t.MultaValorFixo ? "1" : "2") : "0") +
        (multa && Definida(t.DataMulta) ? Data8(t.DataMulta) : Zeros(8)) +
        (multa ? Centesimos(t.PercentualMulta, 15, "Multa") : Zeros(15)) + Brancos(110) +
        (Definida(t.DataLimitePagto) ? Data8(t.DataLimitePagto) : Zeros(8)) + "000" + "00000" + " " + Zeros(12) +
        Brancos(2) + "0" + Brancos(9);

    mensagem = TextoRemessa(mensagem);
    std::string linhas;
    for (int i = 0; i < 5; ++i) linhas += CampoTexto(Copy(mensagem, i * 40 + 1, 40), 40);
    const std::string s3 = inicio("S") + "3" + linhas + Brancos(22);
    return p + "\r\n" + q + "\r\n" + r + "\r\n" + s3;
}

void TREVuBancoSicoob::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() < 2) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem os registros de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    const TRegistroRetorno lote(ARetorno, 1);
    ConferirBancoRetorno(header.Campo(1, 3));

    if (boleto.LeCedenteRetorno)
        cedente.TipoInscricao = lote.Campo(18, 1) == "1" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    const std::string nome = Trim(header.Campo(73, 30));
    const std::string agencia = Trim(header.Campo(53, 5));
    const std::string conta = Trim(header.Campo(59, 12));
    const std::string contaDigito = header.Campo(71, 1);
    boleto.NumeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    boleto.DataArquivo = header.Data8(144, "data do arquivo");
    if (campos::NumeroDe(lote.Campo(200, 6)) != 0) boleto.DataCreditoLanc = lote.Data8(200, "data do crédito");
    const std::string documento = cedente.TipoInscricao == TREVuPessoa::pJuridica ? Trim(RightStr(lote.Campo(19, 15), 14))
                                                                                 : Trim(RightStr(lote.Campo(23, 11), 11));
    if (!boleto.LeCedenteRetorno) {
        if (documento != LetrasEDigitosMaiusculos(cedente.CNPJCPF())) throw EREVuBoleto("CNPJ\\CPF do arquivo inválido");
        if (campos::NumeroDe(agencia) != campos::NumeroDe(OnlyNumber(cedente.Agencia())) || !SoDigitos(agencia))
            throw EREVuBoleto("Agencia do arquivo " + agencia + " inválida, config " + OnlyNumber(cedente.Agencia()));
        if (campos::NumeroDe(conta) != campos::NumeroDe(OnlyNumber(cedente.Conta())) || !SoDigitos(conta) ||
            contaDigito != cedente.ContaDigito)
            throw EREVuBoleto("Conta do arquivo " + conta + " inválida, config " + OnlyNumber(cedente.Conta()) +
                              cedente.ContaDigito);
    } else {
        cedente.Nome = nome;
        cedente.SetCNPJCPF(documento);
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = "0";
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
    }

    const TRestaurarVersao restaurar(*this);
    PercorrerSegmentos240(
        boleto, ARetorno,
        [&](const TRegistroRetorno& r, TREVuTitulo& t) {
            t.SeuNumero = Trim(r.Campo(106, 25));
            t.NumeroDocumento = r.Campo(59, 15);
            const std::string codigo = r.Campo(16, 2);
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(16, 2, "código da ocorrência")));
            t.SetVencimento(r.Data8(74, "vencimento"));
            t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
            t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
            t.SetCarteira(r.Campo(58, 1));
            LerNossoNumero(t, r.Campo(40, 8), restaurar.Versao());
            if (codigo == "06" || codigo == "09" || codigo == "17") t.CodigoLiquidacao = r.Campo(214, 2);
            const std::string pessoa = r.Campo(133, 1);
            if (pessoa == "1") {
                t.Sacado().Pessoa = TREVuPessoa::pFisica;
                t.Sacado().CNPJCPF = r.Campo(138, 11);
            } else if (pessoa == "2") {
                t.Sacado().Pessoa = TREVuPessoa::pJuridica;
                t.Sacado().CNPJCPF = r.Campo(135, 14);
            } else {
                t.Sacado().Pessoa = TREVuPessoa::pOutras;
            }
            t.Sacado().NomeSacado = Trim(r.Campo(149, 40));
            DefineRejeicaoComplementoRetorno(r, t);
        },
        [&](const TRegistroRetorno& r, char segmento, TREVuTitulo& t) {
            if (segmento == 'U') {
                t.DataOcorrencia = r.Data8(138, "data da ocorrência");
                t.DataCredito = r.Data8(146, "data do crédito");
                LerValoresSegmentoU(r, t);
            } else if (segmento == 'W') {
                const int motivo = static_cast<int>(r.Numero(29, 2, "motivo"));
                t.MotivoRejeicaoComando.Add(r.Campo(29, 2));
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
                    CodOcorrenciaToTipo(static_cast<int>(r.Numero(16, 2, "código da ocorrência"))), motivo));
            }
        });
}
