// The base layout's return readers (CNAB 400 and CNAB 240 with segments T and U), their position
// slots and the beneficiary check.

#include "REVuBancoClass.h"

#include "REVuBanco.h"
#include "REVuBancoCampos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Campo;
using campos::Data6;
using campos::Data8;
using campos::DataTexto;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;
using campos::Valor;

bool MotivoZero(const std::string& codigo) { return Trim(codigo).empty() || codigo == "00"; }

// Takes the file's document as the beneficiary's. The beneficiary refuses an invalid one, and
// so does the reading: a file must not leave the beneficiary with half of its data.
void AssumirDocumento(TREVuCedente& cedente, TREVuPessoa tipo, const std::string& documento) {
    const TREVuPessoa anterior = cedente.TipoInscricao;
    cedente.TipoInscricao = tipo;
    try {
        cedente.SetCNPJCPF(documento);
    } catch (const EREVuBoleto& e) {
        cedente.TipoInscricao = anterior;
        throw EREVuBoleto("Beneficiário do arquivo de retorno recusado: " + e.Message());
    }
}

}  // namespace

// --- Position and field slots ------------------------------------------------------------------

std::string TREVuBancoClass::DefineNossoNumeroRetorno(const std::string& ALinha) {
    const int tamanho = Boleto().LerNossoNumeroCompleto ? m_tamanhoMaximoNossoNum : DefineTamanhoNossoNumeroRetorno();
    return Campo(ALinha, DefinePosicaoNossoNumeroRetorno(), tamanho);
}

int TREVuBancoClass::DefinePosicaoNossoNumeroRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 46 : 71;
}

int TREVuBancoClass::DefinePosicaoCarteiraRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 39 : 22;
}

std::string TREVuBancoClass::DefineDataOcorrencia(const std::string& ALinha) {
    return Campo(ALinha, 138, 2) + "/" + Campo(ALinha, 140, 2) + "/" + Campo(ALinha, 142, 4);
}

std::string TREVuBancoClass::DefineSeuNumeroRetorno(const std::string& ALinha) { return Campo(ALinha, 106, 25); }

std::string TREVuBancoClass::DefinerCnpjCPFRetorno240(const std::string& ALinha) {
    return OnlyNumber(Campo(ALinha, 19, 14));
}

std::string TREVuBancoClass::DefineNumeroDocumentoRetorno(const std::string& ALinha) {
    return Campo(ALinha, 59, m_tamanhoNumeroDocumento);
}

int TREVuBancoClass::DefinePosicaoAgenciaRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 53 : 26;
}

int TREVuBancoClass::DefinePosicaoAgenciaDigitoRetorno() {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) return 58;
    throw EREVuBoleto("Método DefinePosicaoAgenciaDigiretorno  não implementado CNAB400!");
}

int TREVuBancoClass::DefinePosicaoContaRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 59 : 30;
}

int TREVuBancoClass::DefinePosicaoContaDigitoRetorno() {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) return 71;
    throw EREVuBoleto("Método DefinePosicaoContaDigitoRetorno  não implementado CNAB400!");
}

void TREVuBancoClass::DefineRejeicaoComplementoRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) {
    for (int inicio = 214; inicio <= 222; inicio += 2) {
        const std::string codigo = Campo(ALinha, inicio, 2);
        if (MotivoZero(codigo)) continue;
        ATitulo.MotivoRejeicaoComando.Add(codigo);
        ATitulo.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
            ATitulo.OcorrenciaOriginal().Tipo, static_cast<int>(StrToIntDef(Trim(codigo), 0))));
    }
}

// --- Beneficiary check ---------------------------------------------------------------------------

bool TREVuBancoClass::ValidarDadosRetorno(const std::string& AAgencia, const std::string& AContaCedente,
                                          const std::string& ACNPJCPF, bool AValidarCodigoCedente) {
    if (Boleto().LeCedenteRetorno) return true;
    const TREVuCedente& cedente = Cedente();
    if (!ACNPJCPF.empty() && ACNPJCPF != LetrasEDigitosMaiusculos(cedente.CNPJCPF()))
        throw EREVuBoleto("CNPJ\\CPF: " + ACNPJCPF + " do arquivo não corresponde aos dados do Cedente!");
    if (!AContaCedente.empty()) {
        const bool agenciaIgual =
            StrToInt64Def(AAgencia, 0) == StrToInt64Def(OnlyNumber(cedente.Agencia()), 0);
        bool contaIgual;
        if (AValidarCodigoCedente)
            contaIgual = StrToInt64Def(AContaCedente, 0) == StrToInt64Def(OnlyNumber(cedente.CodigoCedente), 0);
        else
            contaIgual = AContaCedente == RightStr(OnlyNumber(cedente.Conta()), Length(AContaCedente));
        if (!agenciaIgual || !contaIgual)
            throw EREVuBoleto("Agencia: " + AAgencia + " \\ Conta: " + AContaCedente +
                              " do arquivo não correspondem aos dados do Cedente!");
    }
    return true;
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoClass::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const std::string& header = ARetorno[0];
    if (StrToIntDef(Campo(header, 77, 3), -1) != m_numero)
        throw EREVuBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    if (ARetorno.Count() < 2) throw EREVuBoleto(boleto.NomeArqRetorno + ": arquivo de retorno sem registros após o header");
    const std::string& primeiro = ARetorno[1];

    const std::string codigoCedente = Trim(Campo(header, 27, 20));
    const std::string nomeCedente = Trim(Campo(header, 47, 30));
    const int posicaoConta = DefinePosicaoContaRetorno();
    const int tamanhoConta = DefineTamanhoConta();
    const std::string agencia = Trim(Campo(primeiro, DefinePosicaoAgenciaRetorno(), m_tamanhoAgencia));
    const std::string conta = Trim(Campo(primeiro, posicaoConta, tamanhoConta));
    const std::string contaDigito = Campo(primeiro, posicaoConta + tamanhoConta, 1);

    boleto.NumeroArquivo = static_cast<int>(NumeroDe(Campo(header, 109, 5)));
    if (NumeroDe(Campo(header, 95, 6)) > 0) boleto.DataArquivo = Data6(header, 95);
    if (NumeroDe(Campo(header, 380, 6)) > 0) boleto.DataCreditoLanc = Data6(header, 380);

    const bool cpf = NumeroDe(Campo(primeiro, 2, 2)) == 11;
    const std::string documento = cpf ? Campo(primeiro, 7, 11) : Campo(primeiro, 4, 14);

    ValidarDadosRetorno(agencia, conta);
    if (!boleto.LeCedenteRetorno && codigoCedente != PadLeft(cedente.CodigoCedente, 20, '0'))
        throw EREVuBoleto("Código da Empresa do arquivo inválido");

    const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    if (boleto.LeCedenteRetorno) {
        AssumirDocumento(cedente, tipo, documento);
        cedente.CodigoCedente = codigoCedente;
        cedente.Nome = nomeCedente;
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = "0";
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
    } else {
        cedente.TipoInscricao = tipo;
    }

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const std::string& linha = ARetorno[i];
        if (StartsStr("4", linha)) {
            if (titulo) LerRetorno400Transacao4(*titulo, linha);
            continue;
        }
        if (!StartsStr("1", linha)) continue;
        titulo = &boleto.CriarTituloNaLista();
        TREVuTitulo& t = *titulo;

        t.SeuNumero = Campo(linha, 38, 25);
        t.NumeroDocumento = Campo(linha, 117, 10);
        const std::string codigo = Campo(linha, 109, 2);
        const int codigoOcorrencia = static_cast<int>(NumeroDe(codigo));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(codigoOcorrencia);
        if (NumeroDe(Campo(linha, 111, 6)) > 0) t.DataOcorrencia = Data6(linha, 111);
        if (NumeroDe(Campo(linha, 147, 6)) > 0) t.SetVencimento(Data6(linha, 147));
        t.SetValorDocumento(Valor(linha, 153, 13));
        t.Liquidacao.Banco = StrToIntDef(Campo(linha, 166, 3), -1);
        t.Liquidacao.Agencia = Campo(linha, 169, 4);
        t.Liquidacao.Origem.clear();
        t.ValorDespesaCobranca = Valor(linha, 176, 13);
        t.ValorOutrasDespesas = Valor(linha, 189, 13);
        t.ValorIOF = Valor(linha, 215, 13);
        t.ValorAbatimento = Valor(linha, 228, 13);
        t.ValorDesconto = Valor(linha, 241, 13);
        t.ValorRecebido = Valor(linha, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(linha, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(linha, 280, 13);
        if (NumeroDe(Campo(linha, 296, 6)) > 0) t.DataCredito = Data6(linha, 296);

        const TREVuTipoOcorrencia tipoOcorrencia = t.OcorrenciaOriginal().Tipo;
        auto adicionarMotivo = [&](const std::string& motivo, const std::string& descricao) {
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(descricao);
        };
        if (codigoOcorrencia == 19) {
            const std::string confirmacao = Campo(linha, 295, 1);
            adicionarMotivo(confirmacao, confirmacao == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            std::string primeiroMotivo = Campo(linha, 319, 2);
            if (primeiroMotivo == "  ") primeiroMotivo = "00";
            static const int kSempreComMotivo[] = {2, 6, 9, 10, 12, 13, 14, 15, 17, 33};
            bool sempre = false;
            for (int c : kSempreComMotivo) sempre = sempre || c == codigoOcorrencia;
            if (sempre || !MotivoZero(primeiroMotivo))
                adicionarMotivo(primeiroMotivo, CodMotivoRejeicaoToDescricao(tipoOcorrencia, primeiroMotivo));
            else
                adicionarMotivo("00", "Sem Motivo");
            for (int inicio = 321; inicio <= 327; inicio += 2) {
                const std::string motivo = Campo(linha, inicio, 2);
                if (!MotivoZero(motivo)) adicionarMotivo(motivo, CodMotivoRejeicaoToDescricao(tipoOcorrencia, motivo));
            }
        }
        // The carteira first: the bank's nosso-número length may depend on it.
        t.SetCarteira(Campo(linha, DefinePosicaoCarteiraRetorno(), 3));
        t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
    }
}

// --- CNAB 240 ------------------------------------------------------------------------------------

void TREVuBancoClass::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const std::string& header = ARetorno[0];
    if (StrToIntDef(Campo(header, 1, 3), -1) != m_numero)
        throw EREVuBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);

    bool vazia = false;
    boleto.DataArquivo = Data8(header, 144, vazia);
    boleto.NumeroArquivo = static_cast<int>(NumeroDe(Campo(header, 158, 6)));
    const std::string nomeCedente = Trim(Campo(header, 73, 30));
    const std::string documento = DefinerCnpjCPFRetorno240(header);
    const std::string convenio = Trim(Campo(header, 33, 20));

    ValidarDadosRetorno("", "", documento);
    if (boleto.LeCedenteRetorno) {
        AssumirDocumento(cedente, NumeroDe(Campo(header, 18, 1)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica,
                         documento);
        cedente.Nome = nomeCedente;
        cedente.Convenio = convenio;
        cedente.SetAgencia(Trim(Campo(header, DefinePosicaoAgenciaRetorno(), 5)));
        cedente.AgenciaDigito = Trim(Campo(header, DefinePosicaoAgenciaDigitoRetorno(), 1));
        if (!Trim(DefineCodBeneficiarioHeader()).empty()) {
            cedente.CodigoCedente = Trim(Campo(header, 59, 14));
        } else {
            cedente.SetConta(Trim(Campo(header, DefinePosicaoContaRetorno(), 12)));
            cedente.ContaDigito = Trim(Campo(header, DefinePosicaoContaDigitoRetorno(), 1));
        }
    }

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const std::string& linha = ARetorno[i];
        if (Campo(linha, 8, 1) != "3") continue;
        if (Campo(linha, 14, 1) == "T") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            t.SeuNumero = DefineSeuNumeroRetorno(linha);
            t.NumeroDocumento = DefineNumeroDocumentoRetorno(linha);
            t.SetCarteira(Campo(linha, DefinePosicaoCarteiraRetorno(), m_tamanhoCarteira));
            const std::string carac = Campo(linha, 58, 1);
            if (!SoDigitos(carac))
                throw EREVuBoleto("Linha " + std::to_string(i + 1) + " do retorno: característica do título \"" +
                                  carac + "\" não é um número");
            switch (carac[0]) {
            case '1': t.CaracTitulo = TREVuCaracTitulo::tcSimples; break;
            case '2': t.CaracTitulo = TREVuCaracTitulo::tcVinculada; break;
            case '3': t.CaracTitulo = TREVuCaracTitulo::tcCaucionada; break;
            case '4': t.CaracTitulo = TREVuCaracTitulo::tcDescontada; break;
            case '5': t.CaracTitulo = TREVuCaracTitulo::tcVendor; break;
            default: break;
            }
            const TDateTime vencimento = Data8(linha, 74, vazia);
            if (!vazia) t.SetVencimento(vencimento);
            t.SetValorDocumento(Valor(linha, 82, 15));
            t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
            t.ValorDespesaCobranca = Valor(linha, 199, 15);
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(NumeroDe(Campo(linha, 16, 2))));
            DefineRejeicaoComplementoRetorno(linha, t);
            continue;
        }
        if (!titulo) continue;
        TREVuTitulo& t = *titulo;
        t.ValorMoraJuros = Valor(linha, 18, 15).ToDouble();
        t.ValorDesconto = Valor(linha, 33, 15);
        t.ValorAbatimento = Valor(linha, 48, 15);
        t.ValorIOF = Valor(linha, 63, 15);
        t.ValorRecebido = Valor(linha, 78, 15);
        t.ValorOutrasDespesas = Valor(linha, 108, 15);
        t.ValorOutrosCreditos = Valor(linha, 123, 15);
        const TDateTime ocorrencia = DataTexto(DefineDataOcorrencia(linha), vazia);
        if (!vazia) t.DataOcorrencia = ocorrencia;
        const TDateTime credito = Data8(linha, 146, vazia);
        if (!vazia) t.DataCredito = credito;
        DefineCanalLiquidacaoRetorno240(linha, t);
    }
}
