#include "payments/tef/REVuTEFD.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Relogio = std::chrono::steady_clock;

// How often an awaited file is looked for.
constexpr std::chrono::milliseconds kIntervalo{20};

constexpr const char* kExtensaoPendente = ".tef";
constexpr const char* kExtensaoAbandonada = ".abandonada";

// A file of the exchange, in the manager's folders: those are the manager's to make, and a missing
// one means no manager is installed there.
void GravarArquivo(const std::string& caminho, const std::string& texto) {
    WriteFileBytes(caminho, EncodeText(texto, TTextEncoding::Win1252));
}

// A file of ours under PathBackup, its folder made when needed.
void GuardarArquivo(const std::string& caminho, const std::string& texto) {
    ForceDirectories(ExtractFilePath(caminho));
    GravarArquivo(caminho, texto);
}

bool Existe(const std::string& caminho) {
    std::error_code erro;
    return fs::exists(caminho, erro);
}

void Apagar(const std::string& caminho) {
    std::error_code erro;
    fs::remove(caminho, erro);
}

std::string Nome(TREVuTEFDTipo tipo) { return std::string(TEFDTipoInfo(tipo).Nome); }

int Segundos(Relogio::time_point desde) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(Relogio::now() - desde).count());
}

} // namespace

TREVuTEFD::TREVuTEFD()
    : m_proximoID(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count() % 1000000000) {
    for (int i = 0; i <= static_cast<int>(TREVuTEFDTipo::gpTefElgin); ++i) {
        const TREVuTEFDTipoInfo& info = TEFDTipoInfo(static_cast<TREVuTEFDTipo>(i));
        if (info.Comunicacao != TREVuTEFDComunicacao::tcArquivo) continue;
        const std::string pasta = "C:\\" + std::string(info.Pasta) + "\\";
        m_arquivos[info.Tipo] = {pasta + "REQ\\intpos.001", pasta + "REQ\\intpos.tmp", pasta + "RESP\\intpos.sts",
                                 pasta + "RESP\\intpos.001"};
    }
}

TREVuTEFD::~TREVuTEFD() = default;

TREVuTEFDArquivos& TREVuTEFD::Arquivos(TREVuTEFDTipo tipo) { return m_arquivos[tipo]; }

void TREVuTEFD::Log(const std::string& texto) const {
    if (ArqLOG.empty()) return;
    try {
        const std::string caminho = ResolvePath(ArqLOG);
        ForceDirectories(ExtractFilePath(caminho));
        std::ofstream log(caminho, std::ios::app | std::ios::binary);
        log << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()) << " TEF " << texto << '\n';
    } catch (const Exception&) {
        // A log that cannot be written never stops a payment.
    }
}

std::string TREVuTEFD::PastaPendentes(TREVuTEFDTipo tipo) const {
    return IncludeTrailingPathDelimiter(ResolvePath(PathBackup)) + Nome(tipo) + "/";
}

TREVuTEFDArquivo TREVuTEFD::NovaRequisicao(const std::string& operacao) {
    TREVuTEFDArquivo r;
    r.GravaInformacao(0, 0, operacao);
    r.GravaInformacao(1, 0, std::to_string(++m_proximoID));
    r.GravaInformacao(700, 0, Identificacao.NomeAplicacao);
    r.GravaInformacao(701, 0, Identificacao.VersaoAplicacao);
    r.GravaInformacao(702, 0, Identificacao.SoftwareHouse);
    r.GravaInformacao(703, 0, Identificacao.RazaoSocial);
    return r;
}

bool TREVuTEFD::Enviar(TREVuTEFDTipo tipo, TREVuTEFDArquivo& requisicao, bool& interrompido) {
    interrompido = false;
    const TREVuTEFDArquivos& a = Arquivos(tipo);
    const std::string req = ResolvePath(a.ArqReq);
    const std::string tmp = ResolvePath(a.ArqTemp);
    const std::string sts = ResolvePath(a.ArqSTS);
    if (OnAntesFinalizarRequisicao) OnAntesFinalizarRequisicao(requisicao);
    const std::string operacao = requisicao.LeInformacao(0);
    const std::string id = requisicao.LeInformacao(1);

    Apagar(sts);
    try {
        GravarArquivo(tmp, requisicao.AsString());
        fs::rename(tmp, req);
    } catch (const std::exception& e) {
        Apagar(tmp);
        Log(Nome(tipo) + ": requisição " + operacao + " não gravada: " + e.what());
        return false;
    }

    const auto inicio = Relogio::now();
    for (;;) {
        const TREVuTEFDArquivo status = TREVuTEFDArquivo::LerArquivo(sts);
        if (status.Completo() && status.LeInformacao(1) == id) {
            Apagar(sts);
            return true;
        }
        bool interromper = false;
        if (OnAguardaResp) OnAguardaResp(a.ArqSTS, Segundos(inicio), interromper);
        if (interromper || Relogio::now() - inicio >= std::chrono::seconds(EsperaSTS)) {
            interrompido = interromper;
            break;
        }
        std::this_thread::sleep_for(kIntervalo);
    }
    // Taken back, so that a manager starting later does not act on a request nobody waits for.
    // When the manager took it already and answers later, the answer is undone (CRT, ADM) or
    // harmless (ATV, CNF, NCN).
    std::error_code erro;
    const bool retirada = fs::remove(req, erro);
    if (!retirada && (operacao == "CRT" || operacao == "ADM"))
        GuardarArquivo(PastaPendentes(tipo) + id + kExtensaoAbandonada, "");
    Log(Nome(tipo) + ": requisição " + operacao + " " + id +
        (interrompido ? " interrompida pelo operador" : " sem status do gerenciador em " + std::to_string(EsperaSTS) + " s") +
        (retirada ? "; retirada" : "; já lida pelo gerenciador"));
    return false;
}

bool TREVuTEFD::AguardarResposta(TREVuTEFDTipo tipo, long long id, TREVuTEFDArquivo& resposta) {
    const TREVuTEFDArquivos& a = Arquivos(tipo);
    const std::string resp = ResolvePath(a.ArqResp);
    const auto inicio = Relogio::now();
    for (;;) {
        TREVuTEFDArquivo lida = TREVuTEFDArquivo::LerArquivo(resp);
        if (lida.Completo()) {
            Apagar(resp);
            if (TREVuTEFDResp(tipo, lida).ID() == id) {
                resposta = std::move(lida);
                return true;
            }
            RecolherResposta(tipo, lida);
        }
        bool interromper = false;
        if (OnAguardaResp) OnAguardaResp(a.ArqResp, Segundos(inicio), interromper);
        if (interromper) {
            GuardarArquivo(PastaPendentes(tipo) + std::to_string(id) + kExtensaoAbandonada, "");
            Log(Nome(tipo) + ": resposta " + std::to_string(id) + " abandonada pelo operador");
            return false;
        }
        std::this_thread::sleep_for(kIntervalo);
    }
}

void TREVuTEFD::RecolherResposta(TREVuTEFDTipo tipo, const TREVuTEFDArquivo& resposta) {
    const TREVuTEFDResp resp(tipo, resposta);
    if (!resp.AguardaConfirmacao()) return;
    if (Pendente(tipo, resp.ID())) return;
    const std::string abandonada = PastaPendentes(tipo) + std::to_string(resp.ID()) + kExtensaoAbandonada;
    if (Existe(abandonada)) {
        Desfazer(resp, abandonada);
        return;
    }
    Log(Nome(tipo) + ": transação NSU " + resp.NSU() + " pendente de confirmação");
    GuardarPendente(resp);
}

void TREVuTEFD::Desfazer(const TREVuTEFDResp& resp, const std::string& abandonada) {
    const std::string nome = Nome(resp.Tipo);
    if (Confirmar(resp, "NCN")) {
        Apagar(abandonada);
        Log(nome + ": transação NSU " + resp.NSU() + " abandonada pelo operador desfeita");
        return;
    }
    // Kept with the answer in it, so that the next start undoes it.
    GuardarArquivo(abandonada, resp.Conteudo.AsString());
    Log(nome + ": transação NSU " + resp.NSU() + " abandonada ainda por desfazer");
}

void TREVuTEFD::DesfazerAbandonadas(TREVuTEFDTipo tipo) {
    std::error_code erro;
    std::vector<std::string> arquivos;
    for (const auto& entrada : fs::directory_iterator(PastaPendentes(tipo), erro))
        if (entrada.path().extension() == kExtensaoAbandonada) arquivos.push_back(entrada.path().string());
    for (const std::string& arquivo : arquivos) {
        const TREVuTEFDResp resp(tipo, TREVuTEFDArquivo::LerArquivo(arquivo));
        if (resp.AguardaConfirmacao()) Desfazer(resp, arquivo);
    }
}

void TREVuTEFD::RecolherRespostaDeixada(TREVuTEFDTipo tipo) {
    const std::string resp = ResolvePath(Arquivos(tipo).ArqResp);
    const TREVuTEFDArquivo deixada = TREVuTEFDArquivo::LerArquivo(resp);
    if (!deixada.Completo()) return;
    Apagar(resp);
    RecolherResposta(tipo, deixada);
}

bool TREVuTEFD::Pendente(TREVuTEFDTipo tipo, long long id) const {
    return std::any_of(m_pendentes.begin(), m_pendentes.end(),
                       [&](const TREVuTEFDResp& p) { return p.Tipo == tipo && p.ID() == id; });
}

void TREVuTEFD::GuardarPendente(const TREVuTEFDResp& resp) {
    GuardarArquivo(PastaPendentes(resp.Tipo) + std::to_string(resp.ID()) + kExtensaoPendente, resp.Conteudo.AsString());
    m_pendentes.push_back(resp);
}

void TREVuTEFD::RemoverPendente(const TREVuTEFDResp& resp) {
    Apagar(PastaPendentes(resp.Tipo) + std::to_string(resp.ID()) + kExtensaoPendente);
    std::erase_if(m_pendentes, [&](const TREVuTEFDResp& p) { return p.Tipo == resp.Tipo && p.ID() == resp.ID(); });
}

void TREVuTEFD::CarregarPendentes(TREVuTEFDTipo tipo) {
    std::error_code erro;
    std::vector<TREVuTEFDResp> achadas;
    for (const auto& entrada : fs::directory_iterator(PastaPendentes(tipo), erro)) {
        if (entrada.path().extension() != kExtensaoPendente) continue;
        TREVuTEFDResp resp(tipo, TREVuTEFDArquivo::LerArquivo(entrada.path().string()));
        if (resp.AguardaConfirmacao() && !Pendente(tipo, resp.ID())) achadas.push_back(std::move(resp));
    }
    std::sort(achadas.begin(), achadas.end(), [](const TREVuTEFDResp& x, const TREVuTEFDResp& y) { return x.ID() < y.ID(); });
    for (TREVuTEFDResp& r : achadas) {
        Log(Nome(tipo) + ": transação NSU " + r.NSU() + " de uma execução anterior pendente");
        m_pendentes.push_back(std::move(r));
    }
}

void TREVuTEFD::Inicializar(TREVuTEFDTipo tipo) {
    if (tipo == TREVuTEFDTipo::gpNenhum) throw EREVuTEFD("Gerenciador de TEF não informado");
    if (Inicializado(tipo)) return;
    const TREVuTEFDTipoInfo& info = TEFDTipoInfo(tipo);
    if (info.Comunicacao != TREVuTEFDComunicacao::tcArquivo) {
        Log(std::string(info.Nome) + ": não inicializado: o gerenciador " + std::string(info.Descricao) +
            " depende da biblioteca cliente do fornecedor, que esta instalação não tem");
        return;
    }
    TREVuTEFDArquivo atv = NovaRequisicao("ATV");
    bool interrompido = false;
    if (!Enviar(tipo, atv, interrompido)) {
        Log(std::string(info.Nome) + ": não inicializado: o gerenciador não respondeu");
        return;
    }
    m_inicializados[tipo] = true;
    m_atual = tipo;
    CarregarPendentes(tipo);
    DesfazerAbandonadas(tipo);
    RecolherRespostaDeixada(tipo);
    Log(std::string(info.Nome) + ": inicializado");
}

bool TREVuTEFD::Inicializado(TREVuTEFDTipo tipo) const {
    const auto it = m_inicializados.find(tipo);
    return it != m_inicializados.end() && it->second;
}

void TREVuTEFD::DesInicializar(TREVuTEFDTipo tipo) {
    m_inicializados[tipo] = false;
    if (m_atual == tipo) m_atual = TREVuTEFDTipo::gpNenhum;
}

int TREVuTEFD::ComandaECF(TREVuTEFDOperacaoECF operacao, const TREVuTEFDResp& resp) {
    if (!OnComandaECF) return 1;
    int retorno = 0;
    OnComandaECF(operacao, resp, retorno);
    return retorno;
}

std::string TREVuTEFD::InfoECF(TREVuTEFDInfoECF info) {
    std::string resposta;
    if (OnInfoECF) OnInfoECF(info, resposta);
    return Trim(resposta);
}

void TREVuTEFD::ExibirMensagem(const TREVuTEFDResp& resp) {
    const std::string mensagem = Trim(resp.TextoEspecialOperador());
    if (mensagem.empty() || !OnExibeMsg) return;
    int modal = 0;
    OnExibeMsg(TREVuTEFDOperacaoMensagem::opmOK, mensagem, modal);
}

bool TREVuTEFD::CRT(Currency valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado, int moeda) {
    const TREVuTEFDTipo tipo = m_atual;
    if (tipo == TREVuTEFDTipo::gpNenhum || !Inicializado(tipo)) throw EREVuTEFD("TEF não inicializado.");
    if (valor.Sign() <= 0) throw EREVuTEFD("Valor inválido para o TEF: " + valor.ToString());
    if (!MultiplosCartoes && !m_pendentes.empty()) ImprimirTransacoesPendentes();
    if (!MultiplosCartoes && !m_pendentes.empty())
        throw EREVuTEFD("Há uma transação TEF anterior ainda não confirmada pelo gerenciador");
    if (MultiplosCartoes && static_cast<int>(m_pendentes.size()) >= NumeroMaximoCartoes)
        throw EREVuTEFD("Número máximo de cartões (" + std::to_string(NumeroMaximoCartoes) + ") atingido");
    if (InfoECF(TREVuTEFDInfoECF::ineEstadoECF) == "V" && OnComandaECFSubtotaliza) {
        int retorno = 0;
        OnComandaECFSubtotaliza(retorno);
        if (retorno != 1) throw EREVuTEFD("Não foi possível subtotalizar o cupom para o pagamento com cartão");
    }
    RecolherRespostaDeixada(tipo);

    TREVuTEFDArquivo req = NovaRequisicao("CRT");
    req.GravaInformacao(2, 0, documentoVinculado);
    req.GravaInformacao(3, 0, std::to_string(valor.ToScaled(2, TRoundingMode::HalfEven)));
    req.GravaInformacao(4, 0, std::to_string(moeda));
    req.GravaInformacao(5, 0, indiceFPG_ECF);
    const long long id = StrToInt64(req.LeInformacao(1));
    bool interrompido = false;
    if (!Enviar(tipo, req, interrompido)) {
        if (interrompido) return false;
        DesInicializar(tipo);
        throw EREVuTEFD("O gerenciador " + std::string(TEFDTipoInfo(tipo).Descricao) +
                        " não respondeu; a transação não foi enviada");
    }
    TREVuTEFDArquivo resposta;
    if (!AguardarResposta(tipo, id, resposta)) return false;
    // What the program sent stays with the answer, for its receipt and its confirmation.
    for (int campo : {2, 3, 5})
        if (resposta.LeInformacao(campo).empty()) resposta.GravaInformacao(campo, 0, req.LeInformacao(campo));
    const TREVuTEFDResp resp(tipo, resposta);
    ExibirMensagem(resp);
    if (!resp.TransacaoAprovada()) {
        Log(Nome(tipo) + ": transação " + std::to_string(id) + " negada");
        return false;
    }
    GuardarPendente(resp);
    Log(Nome(tipo) + ": transação " + std::to_string(id) + " aprovada, NSU " + resp.NSU());
    return true;
}

void TREVuTEFD::ADM(TREVuTEFDTipo tipo) {
    if (tipo == TREVuTEFDTipo::gpNenhum) tipo = m_atual;
    if (tipo == TREVuTEFDTipo::gpNenhum || !Inicializado(tipo)) throw EREVuTEFD("TEF não inicializado.");
    RecolherRespostaDeixada(tipo);
    TREVuTEFDArquivo req = NovaRequisicao("ADM");
    const long long id = StrToInt64(req.LeInformacao(1));
    bool interrompido = false;
    if (!Enviar(tipo, req, interrompido)) {
        if (interrompido) return;
        DesInicializar(tipo);
        throw EREVuTEFD("O gerenciador " + std::string(TEFDTipoInfo(tipo).Descricao) + " não respondeu");
    }
    TREVuTEFDArquivo resposta;
    if (!AguardarResposta(tipo, id, resposta)) return;
    const TREVuTEFDResp resp(tipo, resposta);
    ExibirMensagem(resp);
    if (!resp.TransacaoAprovada()) return;
    if (!resp.AguardaConfirmacao()) {
        // A report or a reprint: nothing the manager waits to hear about.
        ImprimirComprovantes(resp, false);
        return;
    }
    GuardarPendente(resp);
    Liquidar(resp, false);
}

void TREVuTEFD::ImprimirTransacoesPendentes() {
    if (m_pendentes.empty()) return;
    if (AutoFinalizarCupom && InfoECF(TREVuTEFDInfoECF::ineEstadoECF) == "P") {
        ComandaECF(TREVuTEFDOperacaoECF::opeImprimePagamentos, m_pendentes.front());
        ComandaECF(TREVuTEFDOperacaoECF::opeFechaCupom, m_pendentes.front());
    }
    const std::vector<TREVuTEFDResp> pendentes = m_pendentes;
    for (const TREVuTEFDResp& resp : pendentes) Liquidar(resp, resp.Header() == "CRT");
}

bool TREVuTEFD::Liquidar(const TREVuTEFDResp& resp, bool vinculado) {
    const std::string nome = Nome(resp.Tipo);
    if (!ImprimirComprovantes(resp, vinculado)) {
        Log(nome + ": comprovante da transação NSU " + resp.NSU() + " não impresso; segue pendente");
        return false;
    }
    if (!Confirmar(resp, "CNF")) {
        Log(nome + ": confirmação da transação NSU " + resp.NSU() + " sem status; segue pendente");
        return false;
    }
    RemoverPendente(resp);
    Log(nome + ": transação NSU " + resp.NSU() + " confirmada");
    return true;
}

bool TREVuTEFD::Confirmar(const TREVuTEFDResp& resp, const std::string& operacao) {
    TREVuTEFDArquivo req = NovaRequisicao(operacao);
    req.GravaInformacao(10, 0, resp.Rede());
    req.GravaInformacao(12, 0, resp.NSU());
    req.GravaInformacao(27, 0, resp.Finalizacao());
    bool interrompido = false;
    return Enviar(resp.Tipo, req, interrompido);
}

bool TREVuTEFD::ImprimirComprovantes(const TREVuTEFDResp& resp, bool vinculado) {
    std::vector<std::vector<std::string>> vias;
    for (auto&& via : {resp.ImagemComprovante1aVia(), resp.ImagemComprovante2aVia()})
        if (!via.empty()) vias.push_back(via);
    if (vias.empty()) return true;

    try {
        if (vinculado && OnComandaECFAbreVinculado) {
            int retorno = 0;
            OnComandaECFAbreVinculado(resp.DocumentoVinculado(), resp.IndiceFPG_ECF(), resp.ValorTotal(), retorno);
            vinculado = retorno == 1;
        }
        if (!vinculado && ComandaECF(TREVuTEFDOperacaoECF::opeAbreGerencial, resp) != 1) return false;
        const TREVuTEFDTipoRelatorio relatorio = vinculado ? TREVuTEFDTipoRelatorio::trVinculado : TREVuTEFDTipoRelatorio::trGerencial;
        bool impresso = false;
        for (std::size_t i = 0; i < vias.size(); ++i) {
            if (i > 0) {
                ComandaECF(TREVuTEFDOperacaoECF::opePulaLinhas, resp);
                int modal = 0;
                if (OnExibeMsg) OnExibeMsg(TREVuTEFDOperacaoMensagem::opmDestaqueVia, "Destaque a " + std::to_string(i) + "ª via", modal);
            }
            int retorno = 1;
            if (OnComandaECFImprimeVia) {
                retorno = 0;
                OnComandaECFImprimeVia(relatorio, static_cast<int>(i + 1), retorno, vias[i]);
            }
            if (retorno != 1) break;
            if (i + 1 == vias.size()) impresso = true;
        }
        // Closed also after a failed copy, so that the printer is not left inside the report.
        const int fechado = ComandaECF(vinculado ? TREVuTEFDOperacaoECF::opeFechaVinculado
                                                 : TREVuTEFDOperacaoECF::opeFechaGerencial,
                                       resp);
        return impresso && fechado == 1;
    } catch (const std::exception& e) {
        Log(Nome(resp.Tipo) + ": falha ao imprimir o comprovante: " + e.what());
        return false;
    }
}
