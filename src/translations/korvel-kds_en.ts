<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>ArrivalMark</name>
    <message>
        <source>chegou +%1 min</source>
        <translation>arrived +%1 min</translation>
    </message>
</context>
<context>
    <name>CardKds</name>
    <message>
        <source>Finalizar</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Mesa</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>At.Id</source>
        <translation>Att.Id</translation>
    </message>
    <message>
        <source>Entrega</source>
        <translation>Delivery</translation>
    </message>
    <message>
        <source>Check-out</source>
        <translation>Check-out</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Painel:</source>
        <translation>Panel:</translation>
    </message>
    <message>
        <source>%1/%2 prontos</source>
        <translation>%1/%2 ready</translation>
    </message>
</context>
<context>
    <name>ConfiguracoesPage</name>
    <message>
        <source>Ip do servidor</source>
        <translation>Server IP</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Descrição da Configuração</source>
        <translation>Configuration name</translation>
    </message>
    <message>
        <source>Local de Impressão Id</source>
        <translation>Printing location Id</translation>
    </message>
    <message>
        <source>Tempo para Atenção (minutos)</source>
        <translation>Attention time (minutes)</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Painel de senhas</source>
        <translation>Order-ready board</translation>
    </message>
    <message>
        <source>Tempo em &quot;Pronto&quot; (minutos)</source>
        <translation>Time under &quot;Ready&quot; (minutes)</translation>
    </message>
    <message>
        <source>Som de chamada</source>
        <translation>Call chime</translation>
    </message>
    <message>
        <source>Porta da página web (vazia: desligada)</source>
        <translation>Web page port (empty: off)</translation>
    </message>
    <message>
        <source>Endereço da página web</source>
        <translation>Web page address</translation>
    </message>
    <message>
        <source>Marcas de aviso: alergias e pedidos &quot;sem&quot;</source>
        <translation>Warning marks: allergies and &quot;no&quot; requests</translation>
    </message>
    <message>
        <source>Definido pela variável KDS_WARNING_MARKS</source>
        <translation>Set by the KDS_WARNING_MARKS variable</translation>
    </message>
    <message>
        <source>Disparar pelo tempo de preparo</source>
        <translation>Fire by preparation time</translation>
    </message>
    <message>
        <source>Estações irmãs (só leitura), ex.: 2,5</source>
        <translation>Sibling stations (read only), e.g. 2,5</translation>
    </message>
    <message>
        <source>Segundos para desfazer um pedido finalizado (0: sem desfazer)</source>
        <translation>Seconds to undo a finished order (0: no undo)</translation>
    </message>
</context>
<context>
    <name>ConfiguracoesPageState</name>
    <message>
        <source>Erro interno</source>
        <translation>Internal error</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.</source>
        <translation>Connection problem: check your internet connection and whether the server is switched on and working.</translation>
    </message>
    <message>
        <source>Não foi possível gravar as configurações: %1</source>
        <translation>Could not save the settings: %1</translation>
    </message>
</context>
<context>
    <name>HomeBloc</name>
    <message>
        <source>Pedido %1</source>
        <translation>Order %1</translation>
    </message>
    <message>
        <source>já finalizado em outra tela; o toque daqui não foi enviado</source>
        <translation>already finished on another screen; the tap made here was not sent</translation>
    </message>
    <message>
        <source>item já alterado em outra tela; o toque daqui não foi enviado</source>
        <translation>item already changed on another screen; the tap made here was not sent</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Bem-vindo ao Korvel KDS, para começar a usar configure o sistema clicando no canto inferior direito!</source>
        <translation>Welcome to Korvel KDS! To get started, set up the system with the button in the bottom right corner.</translation>
    </message>
    <message>
        <source>Erro de comunicação</source>
        <translation>Communication error</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Pedidos finalizados</source>
        <translation>Finished orders</translation>
    </message>
    <message>
        <source>Velocidade de atendimento</source>
        <translation>Speed of service</translation>
    </message>
    <message>
        <source>A tela parou de responder e reiniciou sozinha; pedidos e toques guardados foram mantidos</source>
        <translation>The screen stopped responding and restarted itself; orders and saved taps were kept</translation>
    </message>
    <message>
        <source>mais %1 aguardando</source>
        <translation>%1 more waiting</translation>
    </message>
    <message>
        <source>Desfazer</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>HomePageState</name>
    <message>
        <source>Atenção: %1 pedidos podem ter se perdido nos últimos 30 min; confira com o caixa</source>
        <translation>Attention: %1 orders may have been missed in the last 30 min; check with the front counter</translation>
    </message>
</context>
<context>
    <name>KeyAction</name>
    <message>
        <source>selecionar o 1º cartão da tela</source>
        <translation>select the 1st card on screen</translation>
    </message>
    <message>
        <source>selecionar o 2º cartão da tela</source>
        <translation>select the 2nd card on screen</translation>
    </message>
    <message>
        <source>selecionar o 3º cartão da tela</source>
        <translation>select the 3rd card on screen</translation>
    </message>
    <message>
        <source>selecionar o 4º cartão da tela</source>
        <translation>select the 4th card on screen</translation>
    </message>
    <message>
        <source>selecionar o 5º cartão da tela</source>
        <translation>select the 5th card on screen</translation>
    </message>
    <message>
        <source>selecionar o 6º cartão da tela</source>
        <translation>select the 6th card on screen</translation>
    </message>
    <message>
        <source>selecionar o 7º cartão da tela</source>
        <translation>select the 7th card on screen</translation>
    </message>
    <message>
        <source>selecionar o 8º cartão da tela</source>
        <translation>select the 8th card on screen</translation>
    </message>
    <message>
        <source>selecionar o 9º cartão da tela</source>
        <translation>select the 9th card on screen</translation>
    </message>
    <message>
        <source>mover a seleção para a esquerda</source>
        <translation>move the selection left</translation>
    </message>
    <message>
        <source>mover a seleção para a direita</source>
        <translation>move the selection right</translation>
    </message>
    <message>
        <source>mover a seleção para cima</source>
        <translation>move the selection up</translation>
    </message>
    <message>
        <source>mover a seleção para baixo</source>
        <translation>move the selection down</translation>
    </message>
    <message>
        <source>rolar a grade uma tela para cima</source>
        <translation>scroll the grid one screen up</translation>
    </message>
    <message>
        <source>rolar a grade uma tela para baixo</source>
        <translation>scroll the grid one screen down</translation>
    </message>
    <message>
        <source>ir para o primeiro pedido</source>
        <translation>go to the first order</translation>
    </message>
    <message>
        <source>ir para o último pedido</source>
        <translation>go to the last order</translation>
    </message>
    <message>
        <source>finalizar o pedido selecionado</source>
        <translation>finish the selected order</translation>
    </message>
    <message>
        <source>ir para a linha seguinte do cartão</source>
        <translation>go to the next line of the card</translation>
    </message>
    <message>
        <source>voltar para a linha anterior do cartão</source>
        <translation>go back to the previous line of the card</translation>
    </message>
    <message>
        <source>avançar o status da linha</source>
        <translation>advance the line&apos;s status</translation>
    </message>
    <message>
        <source>rolar as linhas do cartão para cima</source>
        <translation>scroll the card&apos;s lines up</translation>
    </message>
    <message>
        <source>rolar as linhas do cartão para baixo</source>
        <translation>scroll the card&apos;s lines down</translation>
    </message>
    <message>
        <source>abrir e fechar os últimos pedidos finalizados</source>
        <translation>open and close the last finished orders</translation>
    </message>
    <message>
        <source>abrir e fechar a velocidade de atendimento</source>
        <translation>open and close the speed of service</translation>
    </message>
    <message>
        <source>desfazer o último pedido finalizado</source>
        <translation>undo the last finished order</translation>
    </message>
</context>
<context>
    <name>KeyLearner</name>
    <message>
        <source>Pressione a tecla para: %1</source>
        <translation>Press the key for: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ficou como estava.</source>
        <translation>&quot;%1&quot; was left as it was.</translation>
    </message>
    <message>
        <source>Esta tecla não pode ser usada; pressione outra.</source>
        <translation>This key cannot be used; press another one.</translation>
    </message>
    <message>
        <source>A tecla %1 já é de &quot;%2&quot;; pressione outra.</source>
        <translation>The key %1 already belongs to &quot;%2&quot;; press another one.</translation>
    </message>
    <message>
        <source>Teclas gravadas em %1</source>
        <translation>Keys saved in %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Could not save %1: %2</translation>
    </message>
</context>
<context>
    <name>KorvelTextField</name>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Recortar</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Selecionar tudo</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>LearnKeysWindow</name>
    <message>
        <source>Korvel KDS - teclas</source>
        <translation>Korvel KDS - keys</translation>
    </message>
    <message>
        <source>Pronto</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Esc mantém as teclas que a ação já tem. Ctrl, Shift e Alt sozinhos respondem ao soltar.</source>
        <translation>Esc keeps the keys the action already has. Ctrl, Shift and Alt on their own act when released.</translation>
    </message>
</context>
<context>
    <name>LocalStorage</name>
    <message>
        <source>não há pasta de documentos</source>
        <translation>there is no documents folder</translation>
    </message>
    <message>
        <source>não foi possível criar a pasta %1</source>
        <translation>could not create the folder %1</translation>
    </message>
    <message>
        <source>o armazenamento local não está aberto</source>
        <translation>the local store is not open</translation>
    </message>
    <message>
        <source>o armazenamento local foi fechado</source>
        <translation>the local store was closed</translation>
    </message>
    <message>
        <source>o armazenamento local não abriu: %1</source>
        <translation>the local store did not open: %1</translation>
    </message>
</context>
<context>
    <name>NoticeHost</name>
    <message>
        <source>Sucesso ao salvar!</source>
        <translation>Saved!</translation>
    </message>
</context>
<context>
    <name>OutageBanner</name>
    <message>
        <source>Sem conexão com o servidor desde %1 (há %2)</source>
        <translation>No connection to the server since %1 (%2 ago)</translation>
    </message>
    <message>
        <source>%1 — desde %2 (há %3)</source>
        <translation>%1 — since %2 (%3 ago)</translation>
    </message>
    <message>
        <source> — pedidos de %1</source>
        <translation> — orders from %1</translation>
    </message>
    <message>
        <source> — 1 ação na fila</source>
        <translation> — 1 action queued</translation>
    </message>
    <message>
        <source> — %1 ações na fila</source>
        <translation> — %1 actions queued</translation>
    </message>
    <message>
        <source> — a fila não pôde ser gravada: toques podem se perder</source>
        <translation> — the queue could not be saved: taps may be lost</translation>
    </message>
    <message>
        <source>A fila de ações não pôde ser gravada (disco cheio?): toques podem se perder; tentando de novo</source>
        <translation>The queue of actions could not be saved (disk full?): taps may be lost; trying again</translation>
    </message>
</context>
<context>
    <name>OverflowMarker</name>
    <message>
        <source>+1 item</source>
        <translation>+1 item</translation>
    </message>
    <message>
        <source>+%1 itens</source>
        <translation>+%1 items</translation>
    </message>
</context>
<context>
    <name>PainelPage</name>
    <message>
        <source>Preparando</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>Pronto</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Sem conexão com o servidor: os números podem não estar atualizados</source>
        <translation>No connection to the server: the numbers may not be up to date</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>PainelSettings</name>
    <message>
        <source>O tempo em &quot;Pronto&quot; precisa ser de 1 a 120 minutos</source>
        <translation>The time under &quot;Ready&quot; must be 1 to 120 minutes</translation>
    </message>
    <message>
        <source>A porta da página do painel precisa ser um número de 1 a 65535, ou vazia</source>
        <translation>The board page port must be a number from 1 to 65535, or empty</translation>
    </message>
    <message>
        <source>O endereço da página do painel precisa ser um IP, como 127.0.0.1</source>
        <translation>The board page address must be an IP, such as 127.0.0.1</translation>
    </message>
</context>
<context>
    <name>PainelWeb</name>
    <message>
        <source>pt-BR</source>
        <comment>the page&apos;s language tag</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>PlacarColumn</name>
    <message>
        <source>DESCRIÇÃO</source>
        <translation>DESCRIPTION</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
</context>
<context>
    <name>PrepTimesList</name>
    <message>
        <source>Tempo de preparo aprendido (14 dias)</source>
        <translation>Learned preparation time (14 days)</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Aprendido</source>
        <translation>Learned</translation>
    </message>
    <message>
        <source>Linhas</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Digitado</source>
        <translation>Typed</translation>
    </message>
    <message>
        <source>Nenhuma linha feita nos últimos 14 dias</source>
        <translation>No line made in the last 14 days</translation>
    </message>
</context>
<context>
    <name>ProdutoTile</name>
    <message>
        <source>Cancelado: </source>
        <translation>Cancelled: </translation>
    </message>
    <message>
        <source>Alterado: </source>
        <translation>Changed: </translation>
    </message>
</context>
<context>
    <name>RecallView</name>
    <message>
        <source>Últimos pedidos finalizados</source>
        <translation>Last finished orders</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Nenhum pedido finalizado ainda</source>
        <translation>No finished orders yet</translation>
    </message>
    <message>
        <source>Finalizado às %1 — na fila</source>
        <translation>Finished at %1 — queued</translation>
    </message>
    <message>
        <source>Finalizado às %1</source>
        <translation>Finished at %1</translation>
    </message>
    <message>
        <source>Finalizado às %1 — toque</source>
        <translation>Finished at %1 — touch</translation>
    </message>
    <message>
        <source>Finalizado às %1 — tecla</source>
        <translation>Finished at %1 — key</translation>
    </message>
    <message>
        <source>Pronto às %1 — última linha</source>
        <translation>Ready at %1 — last line</translation>
    </message>
    <message>
        <source>Saiu da lista às %1</source>
        <translation>Left the list at %1</translation>
    </message>
    <message>
        <source>Finalizado às %1 — aguardando envio</source>
        <translation>Finished at %1 — waiting to be sent</translation>
    </message>
</context>
<context>
    <name>ServiceSpeedStrip</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Saíram hoje: %1</source>
        <translation>Out today: %1</translation>
    </message>
    <message>
        <source>Mediana: %1</source>
        <translation>Median: %1</translation>
    </message>
    <message>
        <source>90%: %1</source>
        <translation>90%: %1</translation>
    </message>
    <message>
        <source>Atrasados (mais de %1 min): %2</source>
        <translation>Late (over %1 min): %2</translation>
    </message>
</context>
<context>
    <name>SpeedPageState</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 pedidos, mediana %2   ·   %3: %4 pedidos, mediana %5</source>
        <translation>%1 orders, median %2   ·   %3: %4 orders, median %5</translation>
    </message>
    <message>
        <source>poucas linhas</source>
        <translation>too few lines</translation>
    </message>
    <message>
        <source>0 (atraso da configuração)</source>
        <translation>0 (configuration delay)</translation>
    </message>
    <message>
        <source>Nenhum pedido chegou atrasado</source>
        <translation>No order arrived late</translation>
    </message>
    <message>
        <source>Pedidos que chegaram atrasados: %1 (o pior, +%2 min)</source>
        <translation>Orders that arrived late: %1 (the worst, +%2 min)</translation>
    </message>
    <message>
        <source>Pedidos possivelmente perdidos: %1</source>
        <translation>Orders possibly missed: %1</translation>
    </message>
    <message>
        <source>estação %1</source>
        <translation>station %1</translation>
    </message>
    <message>
        <source>código %1</source>
        <translation>code %1</translation>
    </message>
</context>
<context>
    <name>SpeedView</name>
    <message>
        <source>Velocidade de atendimento — %1</source>
        <translation>Speed of service — %1</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Sem histórico de pedidos nesta execução</source>
        <translation>No order history in this run</translation>
    </message>
    <message>
        <source>Lendo o histórico…</source>
        <translation>Reading the history…</translation>
    </message>
    <message>
        <source>Pedidos por hora</source>
        <translation>Orders per hour</translation>
    </message>
    <message>
        <source>Mais demorados: mediana até pronto (min)</source>
        <translation>Slowest: median to ready (min)</translation>
    </message>
    <message>
        <source>Nenhum produto foi visto pronto neste dia</source>
        <translation>No product was seen ready on this day</translation>
    </message>
    <message>
        <source>Mediana do lançamento à saída, por hora (min)</source>
        <translation>Median from launch to out, per hour (min)</translation>
    </message>
</context>
<context>
    <name>UndoWindow</name>
    <message>
        <source>Pedido %1 finalizado</source>
        <translation>Order %1 finished</translation>
    </message>
</context>
<context>
    <name>expo</name>
    <message>
        <source>Local %1</source>
        <translation>Station %1</translation>
    </message>
    <message>
        <source>sem resposta desde %1</source>
        <translation>no answer since %1</translation>
    </message>
    <message>
        <source>1 linha ainda em preparo — pressione de novo</source>
        <translation>1 line still in preparation — press again</translation>
    </message>
    <message>
        <source>%1 linhas ainda em preparo — pressione de novo</source>
        <translation>%1 lines still in preparation — press again</translation>
    </message>
</context>
<context>
    <name>fire</name>
    <message>
        <source>começar em %1 min</source>
        <translation>start in %1 min</translation>
    </message>
    <message>
        <source>agora</source>
        <translation>now</translation>
    </message>
    <message>
        <source>Estação irmã inválida: &quot;%1&quot; (use os números das estações, separados por vírgula)</source>
        <translation>Invalid sibling station: &quot;%1&quot; (use station numbers separated by commas)</translation>
    </message>
    <message>
        <source>A estação irmã %1 é a estação desta tela</source>
        <translation>Sibling station %1 is this screen&apos;s own station</translation>
    </message>
    <message>
        <source>A estação irmã %1 não pôde ser conferida no servidor</source>
        <translation>Sibling station %1 could not be checked with the server</translation>
    </message>
    <message>
        <source>Estação irmã %1 recusada pelo servidor: %2</source>
        <translation>Sibling station %1 refused by the server: %2</translation>
    </message>
</context>
</TS>
